// Runs korvel-batch as a child process in a fresh folder per test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvel::test {

namespace fs = std::filesystem;

struct BatchRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Batch : public testing::Test {
  protected:
    void SetUp() override {
        // A case of a table is named "Test/case": one folder all the same.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir_ = fs::temp_directory_path() /
               ("korvel-batch-test-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    // Runs the build's korvel-batch, or the program `bin`.
    BatchRun run(const std::string& args, const std::string& bin = KORVEL_BATCH_BIN) {
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string cmd =
            "'" + bin + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        return BatchRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    fs::path dir_;
};

}  // namespace korvel::test
