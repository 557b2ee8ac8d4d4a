// A fixture that points the scratch folder at a fresh temporary folder, so
// that tests never touch the user's own folders.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace korvel::test {

// Each test runs with XDG_RUNTIME_DIR pointed at a fresh folder; TearDown restores the old value,
// or unsets it if there was none, then deletes the folder and all it holds.
class ScratchEnvTest : public testing::Test {
  protected:
    void SetUp() override {
        // hadOld_ tells an unset variable from one set to an empty string, so TearDown unsets only
        // what was unset before.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old, hadOld_ = true;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside pattern's own buffer, so pattern then holds the name
        // of the folder it made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        runtime_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) {
            ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        std::error_code ignored;
        // The error_code overload does not throw, so a failed cleanup cannot fail the test.
        std::filesystem::remove_all(runtime_, ignored);
    }

    std::string folder() const { return runtime_ + "/korvel"; }
    std::string scratchPath() const { return folder() + "/scratch.tmp"; }
    bool scratchExists() const {
        struct stat st {};
        // lstat does not follow a symbolic link, so a link at the scratch path counts as existing
        // even when it dangles.
        return ::lstat(scratchPath().c_str(), &st) == 0;
    }

    std::string runtime_;

  private:
    std::string saved_;
    bool hadOld_ = false;
};

}  // namespace korvel::test
