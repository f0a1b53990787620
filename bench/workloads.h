// The benchmark workloads as statement texts: the files that
// bench/workloads.py writes (the one generator of W1-W3, shared with
// compare.py), written on first use into SEMICALC_BENCH_WORKLOADS or
// build/bench/workloads.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#ifndef SEMICALC_SOURCE_DIR
#define SEMICALC_SOURCE_DIR "."
#endif

namespace semicalc::bench {

inline std::string workload_folder() {
    const char* folder = std::getenv("SEMICALC_BENCH_WORKLOADS");
    return folder != nullptr && *folder != '\0' ? folder
                                                : SEMICALC_SOURCE_DIR "/build/bench/workloads";
}

// The text of workload `name` ("w1", "w2" or "w3").
inline std::string workload(const std::string& name) {
    const std::string path = workload_folder() + "/" + name + ".sc";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const std::string command =
            "python3 '" SEMICALC_SOURCE_DIR "/bench/workloads.py' '" + workload_folder() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run " + command);
        file.open(path, std::ios::binary);
        if (!file) throw std::runtime_error("no workload " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string w1() {
    return workload("w1");
}
inline std::string w2() {
    return workload("w2");
}
inline std::string w3() {
    return workload("w3");
}

}  // namespace semicalc::bench
