// The statement files' MIME type as the desktop sees it once the package is
// installed: the package's XML in a data folder of its own, put through
// update-mime-database as shared-mime-info's dpkg trigger does, then asked
// of Qt's MIME database, which reads the desktop's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(File_type, StatementFilesAreTextOfTheirOwnType) {
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("mime/packages"));
    ASSERT_TRUE(QFile::copy(SEMICALC_MIME_XML, data.filePath("mime/packages/semicalc.xml")));
    ASSERT_EQ(QProcess::execute("update-mime-database", {data.filePath("mime")}), 0);
    const QByteArray others = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit() + ':' +
                                 (others.isEmpty() ? "/usr/local/share:/usr/share" : others));

    const QMimeType type =
        QMimeDatabase().mimeTypeForFile("notes.semicalc", QMimeDatabase::MatchExtension);
    EXPECT_EQ(type.name(), "text/x-semicalc");
    EXPECT_TRUE(type.inherits("text/plain"));
    EXPECT_EQ(type.preferredSuffix(), "semicalc");
    EXPECT_EQ(type.comment(), "semicalc statements");
}

}  // namespace
