<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessibility</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
</context>
<context>
    <name>Command_line</name>
    <message>
        <source>show this help and exit</source>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>die Version anzeigen und beenden</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... [FILE]
Open the calculator&apos;s window: statements ended by &apos;;&apos;, evaluated at once
over doubles, beside a table of the variables they assign.

FILE is a statement file to open; one that does not exist yet is created
when it is saved.
</source>
        <translation>Aufruf: %1 [OPTION]... [DATEI]
Öffnet das Fenster des Rechners: Anweisungen, jede mit &apos;;&apos; beendet, auf einmal
in Gleitkommazahlen doppelter Genauigkeit ausgewertet, neben einer Tabelle der
Variablen, die sie zuweisen.

DATEI ist eine zu öffnende Anweisungsdatei; eine, die es noch nicht gibt, wird
beim Speichern angelegt.
</translation>
    </message>
    <message>
        <source>Qt&apos;s own options (-platform, -style, -display and the others) are passed on
to Qt.  Without a display, &apos;xvfb-run -a semicalc&apos; opens the window on a
virtual X server; semicalc-cli evaluates statements in a terminal.
</source>
        <translation>Die Optionen von Qt (-platform, -style, -display und die anderen) gehen an Qt
weiter.  Ohne Bildschirm öffnet &apos;xvfb-run -a semicalc&apos; das Fenster auf einem
virtuellen X-Server; semicalc-cli wertet Anweisungen im Terminal aus.
</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>the statement ends at &apos;^&apos;; what follows is another statement</source>
        <translation>Die Anweisung endet bei „^“; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>There is no power operator; the statement ends at &apos;^&apos; and what follows is a statement of its own. Multiply instead: write x * x * x for x to the power 3.</source>
        <translation>Es gibt keinen Potenzoperator; die Anweisung endet bei „^“, und was folgt, ist eine eigene Anweisung. Multiplizieren Sie stattdessen: Schreiben Sie x * x * x für x hoch 3.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;,&apos;; what follows is another statement</source>
        <translation>Die Anweisung endet bei „,“; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>A number takes a full stop, not a comma: write 1.5 for one and a half. Statements are separated by &apos;;&apos;.</source>
        <translation>Zahlen werden mit Punkt geschrieben, nicht mit Komma: Schreiben Sie 1.5 für eineinhalb. Anweisungen werden durch „;“ getrennt.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;%&apos;; what follows is another statement</source>
        <translation>Die Anweisung endet bei „%“; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>There is no percent or remainder operator: write 50 / 100 for 50 %.</source>
        <translation>Es gibt keinen Prozent- und keinen Modulo-Operator: Schreiben Sie 50 / 100 für 50 %.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;!&apos;; what follows is another statement</source>
        <translation>Die Anweisung endet bei „!“; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>There is no factorial: write 3 * 2 * 1 for 3!.</source>
        <translation>Es gibt keine Fakultät: Schreiben Sie 3 * 2 * 1 für 3!.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;&amp;&apos;; what follows is another statement</source>
        <translation>Die Anweisung endet bei „&amp;“; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>There are no logical or bitwise operators; the statement ends at &apos;&amp;&apos;. End each statement with &apos;;&apos;.</source>
        <translation>Es gibt keine logischen und keine bitweisen Operatoren; die Anweisung endet bei „&amp;“. Beenden Sie jede Anweisung mit „;“.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;:&apos;; what follows is another statement</source>
        <translation>Die Anweisung endet bei „:“; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>Statements end with &apos;;&apos;, not &apos;:&apos;: write a = 1; b = 2;.</source>
        <translation>Anweisungen enden mit „;“, nicht mit „:“: Schreiben Sie a = 1; b = 2;.</translation>
    </message>
    <message>
        <source>the statement ends at a &apos;)&apos; that closes nothing</source>
        <translation>Die Anweisung endet bei einer „)“, die nichts schließt</translation>
    </message>
    <message>
        <source>This &apos;)&apos; has no &apos;(&apos; before it in the statement: the statement ends here and what follows is another statement. Take it out or add its &apos;(&apos;.</source>
        <translation>Vor dieser „)“ steht in der Anweisung keine „(“: Die Anweisung endet hier, und was folgt, ist eine weitere Anweisung. Entfernen Sie sie oder ergänzen Sie die zugehörige „(“.</translation>
    </message>
    <message>
        <source>the statement ends at &apos;(&apos;; there is no multiplication without &apos;*&apos;</source>
        <translation>Die Anweisung endet bei „(“; ohne „*“ wird nicht multipliziert</translation>
    </message>
    <message>
        <source>A number or a bracket before &apos;(&apos; does not multiply: the statement ends at &apos;(&apos; and the bracket is another statement. Write 2 * (3).</source>
        <translation>Eine Zahl oder Klammer vor „(“ multipliziert nicht: Die Anweisung endet bei „(“, und die Klammer ist eine weitere Anweisung. Schreiben Sie 2 * (3).</translation>
    </message>
    <message>
        <source>the statement ends at &apos;.&apos;; a number begins with a digit</source>
        <translation>Die Anweisung endet bei „.“; eine Zahl beginnt mit einer Ziffer</translation>
    </message>
    <message>
        <source>A number begins with a digit: the statement ends at &apos;.&apos; and the digits after it are another statement. Write 0.5 for .5.</source>
        <translation>Eine Zahl beginnt mit einer Ziffer: Die Anweisung endet bei „.“, und die Ziffern danach sind eine weitere Anweisung. Schreiben Sie 0.5 statt .5.</translation>
    </message>
    <message>
        <source>&apos;#&apos; begins no comment; the statement ends at it</source>
        <translation>„#“ leitet keinen Kommentar ein; die Anweisung endet dort</translation>
    </message>
    <message>
        <source>There are no comments: &apos;#&apos; ends a statement, and the words after it are read as names, joined with the next line&apos;s name when no &apos;;&apos; is between them. Leave labels out of the text.</source>
        <translation>Es gibt keine Kommentare: „#“ beendet eine Anweisung, und die Wörter danach werden als Namen gelesen, verbunden mit dem Namen der nächsten Zeile, wenn kein „;“ dazwischensteht. Lassen Sie Beschriftungen aus dem Text weg.</translation>
    </message>
    <message>
        <source>the statement ends at a comparison, which there is none of</source>
        <translation>Die Anweisung endet bei einem Vergleich – Vergleiche gibt es nicht</translation>
    </message>
    <message>
        <source>There are no comparisons: the statement ends at the operator and what follows is another statement. To assign, write a = 1;.</source>
        <translation>Es gibt keine Vergleiche: Die Anweisung endet beim Operator, und was folgt, ist eine weitere Anweisung. Für eine Zuweisung schreiben Sie a = 1;.</translation>
    </message>
    <message>
        <source>&apos;=&apos; with no variable before it ends the statement</source>
        <translation>„=“ ohne Variable davor beendet die Anweisung</translation>
    </message>
    <message>
        <source>&apos;=&apos; assigns only to a name standing right before it: here the statement ends at &apos;=&apos; and what follows is another statement. Write x = 3;.</source>
        <translation>„=“ weist nur einem Namen zu, der direkt davor steht: Hier endet die Anweisung bei „=“, und was folgt, ist eine weitere Anweisung. Schreiben Sie x = 3;.</translation>
    </message>
    <message>
        <source>the statement ends at this character; what follows is another statement</source>
        <translation>Die Anweisung endet bei diesem Zeichen; was folgt, ist eine weitere Anweisung</translation>
    </message>
    <message>
        <source>This character is no operator of the language: the statement ends at it and what follows is another statement. Brackets are &apos;(&apos; and &apos;)&apos;; statements end with &apos;;&apos;.</source>
        <translation>Dieses Zeichen ist kein Operator der Sprache: Die Anweisung endet dort, und was folgt, ist eine weitere Anweisung. Klammern sind „(“ und „)“; Anweisungen enden mit „;“.</translation>
    </message>
    <message>
        <source>&apos;**&apos; multiplies; there is no power operator</source>
        <translation>„**“ multipliziert; es gibt keinen Potenzoperator</translation>
    </message>
    <message>
        <source>There is no power operator: &apos;**&apos; acts as &apos;*&apos;, so 2 ** 3 is 6. Write 2 * 2 * 2 for 2 to the power 3.</source>
        <translation>Es gibt keinen Potenzoperator: „**“ wirkt wie „*“, also ist 2 ** 3 gleich 6. Schreiben Sie 2 * 2 * 2 für 2 hoch 3.</translation>
    </message>
    <message>
        <source>only the first character of this operator counts</source>
        <translation>Nur das erste Zeichen dieses Operators zählt</translation>
    </message>
    <message>
        <source>An operator of two characters acts as its first one: 8 // 2 is 8 / 2, 5 -&gt; 2 is 5 - 2. Write the one operator meant.</source>
        <translation>Ein Operator aus zwei Zeichen wirkt wie sein erstes Zeichen: 8 // 2 ist 8 / 2, 5 -&gt; 2 ist 5 - 2. Schreiben Sie nur den gemeinten Operator.</translation>
    </message>
    <message>
        <source>nothing is assigned: no variable stands before the operator</source>
        <translation>Nichts wird zugewiesen: Vor dem Operator steht keine Variable</translation>
    </message>
    <message>
        <source>&apos;+=&apos;, &apos;-=&apos;, &apos;*=&apos; and &apos;/=&apos; assign only to a name standing right before them; elsewhere they act as &apos;+&apos;, &apos;-&apos;, &apos;*&apos; or &apos;/&apos;. Write a *= 2; for (a) *= 2;.</source>
        <translation>„+=“, „-=“, „*=“ und „/=“ weisen nur einem Namen zu, der direkt davor steht; sonst wirken sie wie „+“, „-“, „*“ oder „/“. Schreiben Sie a *= 2; statt (a) *= 2;.</translation>
    </message>
    <message>
        <source>an operator stands where a number or name belongs; it counts as 0</source>
        <translation>Ein Operator steht, wo eine Zahl oder ein Name hingehört; er zählt als 0</translation>
    </message>
    <message>
        <source>Where a number or a name belongs, an operator counts as 0 and then acts on what follows it: 2 +* 3 is 2 + 0 * 3. Write one operator between two operands; a &apos;+&apos; before an operand is taken only at the start of an expression.</source>
        <translation>Wo eine Zahl oder ein Name hingehört, zählt ein Operator als 0 und wirkt dann auf das, was ihm folgt: 2 +* 3 ist 2 + 0 * 3. Schreiben Sie einen Operator zwischen zwei Operanden; ein „+“ vor einem Operanden gilt nur am Anfang eines Ausdrucks.</translation>
    </message>
    <message>
        <source>the number ends at its second full stop; the rest is dropped</source>
        <translation>Die Zahl endet an ihrem zweiten Punkt; der Rest wird verworfen</translation>
    </message>
    <message>
        <source>A number has at most one full stop: from the second one on, its digits are dropped, so 1.2.3 is 1.2. Write 1.2 or 1.23.</source>
        <translation>Eine Zahl hat höchstens einen Punkt: Ab dem zweiten werden ihre Ziffern verworfen, also ist 1.2.3 gleich 1.2. Schreiben Sie 1.2 oder 1.23.</translation>
    </message>
    <message>
        <source>the letter right after the number is dropped</source>
        <translation>Der Buchstabe direkt nach der Zahl wird verworfen</translation>
    </message>
    <message>
        <source>A letter or &apos;_&apos; straight after a number is dropped: 2x is 2. Write 2 * x for twice x; there is no exponent notation, write 1.5 * 1000 for 1.5e3.</source>
        <translation>Ein Buchstabe oder „_“ direkt nach einer Zahl wird verworfen: 2x ist 2. Schreiben Sie 2 * x für das Doppelte von x; eine Exponentenschreibweise gibt es nicht, schreiben Sie 1.5 * 1000 statt 1.5e3.</translation>
    </message>
    <message>
        <source>the line before has no &apos;;&apos;: this letter is dropped</source>
        <translation>Der vorigen Zeile fehlt das „;“: Dieser Buchstabe wird verworfen</translation>
    </message>
    <message>
        <source>A line break ends no statement: the statement before goes on here, and a letter right after its number is dropped, so c is never assigned. End the line before with &apos;;&apos;.</source>
        <translation>Ein Zeilenumbruch beendet keine Anweisung: Die vorige Anweisung geht hier weiter, und ein Buchstabe direkt nach ihrer Zahl wird verworfen, sodass c nie einen Wert erhält. Beenden Sie die vorige Zeile mit „;“.</translation>
    </message>
    <message>
        <source>the number goes on past the line break</source>
        <translation>Die Zahl geht über den Zeilenumbruch hinweg weiter</translation>
    </message>
    <message>
        <source>A line break ends no number: the digits on both sides of it make one number, here 12. End the line with &apos;;&apos;.</source>
        <translation>Ein Zeilenumbruch beendet keine Zahl: Die Ziffern auf beiden Seiten ergeben eine einzige Zahl, hier 12. Beenden Sie die Zeile mit „;“.</translation>
    </message>
    <message>
        <source>the name goes on past the line break</source>
        <translation>Der Name geht über den Zeilenumbruch hinweg weiter</translation>
    </message>
    <message>
        <source>A line break ends no name: the words on both sides of it make one name, here totalprice. End the line with &apos;;&apos; or leave the label out.</source>
        <translation>Ein Zeilenumbruch beendet keinen Namen: Die Wörter auf beiden Seiten ergeben einen einzigen Namen, hier totalprice. Beenden Sie die Zeile mit „;“ oder lassen Sie die Beschriftung weg.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Statements end with &quot;;&quot;; each one&apos;s value is written to the console.

Numbers: decimal digits with an optional fraction, such as 2, 0.5, 1.25 (no exponent; write 1e6 as 1000000).
Names: letters, digits and &quot;_&quot;, not starting with a digit.
Assignment: a = 2; and a += 1; a -= 1; a *= 2; a /= 2;
Arithmetic: + - * / and parentheses; unary minus binds tightest; * and / before + and -, left to right.
Calls: a built-in&apos;s name, then one argument in parentheses.

The %1 built-ins: %2</source>
        <translation>Anweisungen enden mit &quot;;&quot;; der Wert jeder einzelnen wird in die Konsole geschrieben.

Zahlen: Dezimalziffern mit optionalen Nachkommastellen hinter einem Punkt, etwa 2, 0.5, 1.25 (ohne Exponent; 1e6 schreibt man 1000000).
Namen: Buchstaben, Ziffern und &quot;_&quot;, nicht mit einer Ziffer am Anfang.
Zuweisung: a = 2; sowie a += 1; a -= 1; a *= 2; a /= 2;
Rechnen: + - * / und Klammern; das unäre Minus bindet am stärksten; * und / vor + und -, von links nach rechts.
Aufrufe: der Name einer eingebauten Funktion, dann ein Argument in Klammern.

Die %1 eingebauten Funktionen: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Statements</source>
        <translation>Anweisungen</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Statement files (*.%1)</source>
        <translation>Anweisungsdateien (*.%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>Type statements such as a = 2; b = a * 3 + 1; (the margin on the right shows each one&apos;s value as you type), then press %1</source>
        <translation>Geben Sie Anweisungen wie a = 2; b = a * 3 + 1; ein (der Rand rechts zeigt schon beim Tippen den Wert jeder einzelnen) und drücken Sie dann %1</translation>
    </message>
    <message>
        <source>Every variable with its value; %1 copies the selected rows as statements</source>
        <translation>Jede Variable mit ihrem Wert; %1 kopiert die ausgewählten Zeilen als Anweisungen</translation>
    </message>
    <message>
        <source>The Statement Language</source>
        <translation>Die Anweisungssprache</translation>
    </message>
    <message>
        <source>No statement has a value yet</source>
        <translation>Noch hat keine Anweisung einen Wert</translation>
    </message>
    <message>
        <source>No value for the statement at the cursor</source>
        <translation>Kein Wert für die Anweisung an der Schreibmarke</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>A statement calculator: expressions and assignments to named variables, each ended by &quot;;&quot;, evaluated at once over doubles.

The console pane shows what each evaluation writes to standard output and standard error; semicalc-cli does the same in a terminal.</source>
        <translation>Ein Rechner für Anweisungen: Ausdrücke und Zuweisungen an benannte Variablen, jede mit &quot;;&quot; beendet, auf einmal in Gleitkommazahlen doppelter Genauigkeit ausgewertet.

Die Konsole zeigt, was jede Auswertung auf die Standardausgabe und die Standardfehlerausgabe schreibt; semicalc-cli tut dasselbe im Terminal.</translation>
    </message>
    <message>
        <source>Line %1 has a carriage return that does not end a CR LF line; the statement view cannot keep it.</source>
        <translation>Zeile %1 enthält einen Wagenrücklauf, der keine CR-LF-Zeile beendet; die Anweisungsansicht kann ihn nicht aufnehmen.</translation>
    </message>
    <message>
        <source>The file mixes CR LF and LF line endings (line %1); the statement view keeps one kind per file.</source>
        <translation>Die Datei mischt CR-LF- und LF-Zeilenenden (Zeile %1); die Anweisungsansicht führt nur eine Art je Datei.</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>It is larger than %1 GiB, the most the statement view opens.</source>
        <translation>Sie ist größer als %1 GiB – mehr öffnet die Anweisungsansicht nicht.</translation>
    </message>
    <message>
        <source>It is %1, not a regular file.</source>
        <translation>Sie ist %1, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>ein Verzeichnis</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>eine benannte Pipe (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>%1 has the character U+%2, which the statement view cannot keep.</source>
        <translation>%1 enthält das Zeichen U+%2, das die Anweisungsansicht nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Line %1 is not UTF-8 text.</source>
        <translation>Zeile %1 ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Divider between the statements and the variables</source>
        <translation>Trenner zwischen Anweisungen und Variablen</translation>
    </message>
    <message>
        <source>Divider between the statements and the console</source>
        <translation>Trenner zwischen Anweisungen und Konsole</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Evaluated: no statement has a value</source>
        <translation>Ausgewertet: keine Anweisung hat einen Wert</translation>
    </message>
    <message>
        <source>Evaluated: %1 statements, the last value %2</source>
        <translation>Ausgewertet: %1 Anweisungen, letzter Wert %2</translation>
    </message>
    <message>
        <source>1 hint</source>
        <translation>1 Hinweis</translation>
    </message>
    <message>
        <source>%1 hints</source>
        <translation>%1 Hinweise</translation>
    </message>
    <message>
        <source>As of the last evaluation that finished — the one at Line %1 stopped at an error</source>
        <translation>Stand der letzten abgeschlossenen Auswertung – die letzte brach in Zeile %1 mit einem Fehler ab</translation>
    </message>
</context>
<context>
    <name>Window_actions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Copy Valu&amp;e</source>
        <translation>Wer&amp;t kopieren</translation>
    </message>
    <message>
        <source>Copy E&amp;xact Value</source>
        <translation>&amp;Genauen Wert kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Last Value</source>
        <translation>&amp;Letzten Wert kopieren</translation>
    </message>
    <message>
        <source>C&amp;opy Last Exact Value</source>
        <translation>Letzten ge&amp;nauen Wert kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles ausw&amp;ählen</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Weitersu&amp;chen</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>Rückwärts s&amp;uchen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Reset Zoom</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Live Results</source>
        <translation>&amp;Live-Ergebnisse</translation>
    </message>
    <message>
        <source>&amp;Hints</source>
        <translation>&amp;Hinweise</translation>
    </message>
    <message>
        <source>Ne&amp;xt Hint</source>
        <translation>&amp;Nächster Hinweis</translation>
    </message>
    <message>
        <source>Pre&amp;vious Hint</source>
        <translation>&amp;Vorheriger Hinweis</translation>
    </message>
    <message>
        <source>Ev&amp;aluate</source>
        <translation>Aus&amp;werten</translation>
    </message>
    <message>
        <source>Clear &amp;Table</source>
        <translation>&amp;Tabelle leeren</translation>
    </message>
    <message>
        <source>Clear Te&amp;xt</source>
        <translation>Te&amp;xt leeren</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Anweisungssprache</translation>
    </message>
    <message>
        <source>&amp;About semicalc</source>
        <translation>Ü&amp;ber semicalc</translation>
    </message>
    <message>
        <source>&amp;Copy as Statements</source>
        <translation>Als Anweisungen &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy as &amp;Table</source>
        <translation>Als &amp;Tabelle kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Name</source>
        <translation>&amp;Namen kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Value</source>
        <translation>&amp;Wert kopieren</translation>
    </message>
    <message>
        <source>&amp;Insert Name into Statements</source>
        <translation>Namen in die Anweisungen &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Calculator</source>
        <translation>&amp;Rechner</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Tab, Return</source>
        <translation>Tab, Eingabe</translation>
    </message>
    <message>
        <source>Accept a completion</source>
        <translation>Eine Vervollständigung übernehmen</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Move to the next view (outside a completion)</source>
        <translation>Zur nächsten Ansicht wechseln (außerhalb einer Vervollständigung)</translation>
    </message>
    <message>
        <source> (in the %1)</source>
        <translation> (in der Ansicht „%1“)</translation>
    </message>
    <message>
        <source>Clea&amp;r Console</source>
        <translation>Konsole &amp;leeren</translation>
    </message>
</context>
<context>
    <name>Window_language</name>
    <message>
        <source>en</source>
        <comment>The language code of this translation</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Console_pane</name>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>What each evaluation writes to the console appears here.</source>
        <translation>Was jede Auswertung in die Konsole schreibt, erscheint hier.</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::File_actions</name>
    <message>
        <source>Save Statements</source>
        <translation>Anweisungen speichern</translation>
    </message>
    <message>
        <source>Open Statements</source>
        <translation>Anweisungen öffnen</translation>
    </message>
    <message>
        <source>The file “%1” could not be saved.</source>
        <translation>Die Datei „%1“ konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The statements in “%1” have unsaved changes.</source>
        <translation>Die Anweisungen in „%1“ haben ungespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>Do you want to save them?</source>
        <translation>Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>“%1” was deleted or moved away; Save writes it again.</source>
        <translation>„%1“ wurde gelöscht oder verschoben; Speichern schreibt die Datei neu.</translation>
    </message>
    <message>
        <source>“%1” changed on disk and cannot be read again: %2</source>
        <translation>„%1“ wurde auf dem Datenträger geändert und kann nicht neu gelesen werden: %2</translation>
    </message>
    <message>
        <source>“%1” changed on disk and was read again; Undo brings back the text before.</source>
        <translation>„%1“ wurde auf dem Datenträger geändert und neu gelesen; Rückgängig holt den vorigen Text zurück.</translation>
    </message>
    <message>
        <source>“%1” changed on disk.</source>
        <translation>„%1“ wurde auf dem Datenträger geändert.</translation>
    </message>
    <message>
        <source>Reload it, setting your changes aside (Undo brings them back), or keep your text? Save then asks before it overwrites the file.</source>
        <translation>Neu laden und Ihre Änderungen beiseitelegen (Rückgängig holt sie zurück) oder Ihren Text behalten? Speichern fragt dann, bevor es die Datei überschreibt.</translation>
    </message>
    <message>
        <source>“%1” changed on disk since it was read.</source>
        <translation>„%1“ wurde seit dem Lesen auf dem Datenträger geändert.</translation>
    </message>
    <message>
        <source>Overwrite it with your text?</source>
        <translation>Mit Ihrem Text überschreiben?</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Keep Mine</source>
        <translation>Meinen &amp;behalten</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Find_bar</name>
    <message>
        <source>Text to find</source>
        <translation>Zu suchender Text</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 Treffer</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <source>Clear the text to find</source>
        <translation>Suchtext löschen</translation>
    </message>
    <message>
        <source>F&amp;ind:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriger</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächster</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Schl&amp;ießen</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Live_preview</name>
    <message>
        <source>Too long to preview in time: Evaluate shows its values</source>
        <translation>Zu lang für eine rechtzeitige Vorschau: Auswerten zeigt die Werte</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Results_margin</name>
    <message>
        <source>unfinished</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <source>Exactly %1</source>
        <translation>Genau %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Unfinished: the text ends before a “;” ends this statement, and the console says “end of evalulation.”</source>
        <translation>Unvollständig: Der Text endet, bevor ein „;“ diese Anweisung beendet, und die Konsole meldet “end of evalulation.”</translation>
    </message>
    <message>
        <source>Statement: %1</source>
        <translation>Anweisung: %1</translation>
    </message>
    <message>
        <source>print would show: %1</source>
        <translation>print würde anzeigen: %1</translation>
    </message>
    <message>
        <source>A preview: nothing has changed. Evaluate to apply it.</source>
        <translation>Eine Vorschau: Nichts wurde geändert. Auswerten übernimmt sie.</translation>
    </message>
    <message>
        <source>Stale: the statement has changed since.</source>
        <translation>Veraltet: Die Anweisung wurde seither geändert.</translation>
    </message>
    <message>
        <source>preview %1</source>
        <translation>Vorschau %1</translation>
    </message>
    <message>
        <source>%1 (changed since)</source>
        <translation>%1 (seither geändert)</translation>
    </message>
    <message>
        <source>Hint: %1. %2</source>
        <translation>Hinweis: %1. %2</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Statement_completer</name>
    <message>
        <source>Completions</source>
        <translation>Vervollständigungen</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Statement_editor</name>
    <message>
        <source>It</source>
        <translation>Er</translation>
    </message>
    <message>
        <source>The text was not inserted.</source>
        <translation>Der Text wurde nicht eingefügt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Zeilennummern</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Statement_highlighter</name>
    <message>
        <source>Skipped: the scanner knows no token that begins with this character (outside ASCII, each of its bytes is skipped).</source>
        <translation>Übersprungen: Der Scanner kennt kein Token, das mit diesem Zeichen beginnt (außerhalb von ASCII wird jedes seiner Bytes übersprungen).</translation>
    </message>
    <message>
        <source>Dropped: a letter or underscore right after a number is ignored. Put a space or an operator between them.</source>
        <translation>Verworfen: Ein Buchstabe oder Unterstrich direkt nach einer Zahl wird ignoriert. Setzen Sie ein Leerzeichen oder einen Operator dazwischen.</translation>
    </message>
    <message>
        <source>Dropped: a number ends at its second full stop; the stop and the digits after it are ignored.</source>
        <translation>Verworfen: Eine Zahl endet an ihrem zweiten Punkt; der Punkt und die Ziffern danach werden ignoriert.</translation>
    </message>
    <message>
        <source>A NUL byte: evaluation stops here; the text after it is not read.</source>
        <translation>Ein NUL-Byte: Die Auswertung endet hier; der Text danach wird nicht gelesen.</translation>
    </message>
    <message>
        <source>No built-in function of this name.</source>
        <translation>Keine eingebaute Funktion dieses Namens.</translation>
    </message>
</context>
<context>
    <name>semicalc::qt::Table_actions</name>
    <message>
        <source>%1 rows: sum %2, mean %3, min %4, max %5</source>
        <translation>%1 Zeilen: Summe %2, Mittel %3, Min. %4, Max. %5</translation>
    </message>
</context>
</TS>
