// Protected storage keeps texts by name in 0600 files in its directory.
#include "platform/android/storage/ProtectedStorage.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/android/log/PlatformLog.h"

namespace fenn::android {
namespace {

class ProtectedStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformLog::setEcho(false);
    char pattern[] = "/tmp/fenn-protected-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dir_ = root_ + "/store";
    storage()->setDirectory(dir_);
  }
  void TearDown() override {
    storage()->setDirectory("");
    std::filesystem::remove_all(root_);
    PlatformLog::setEcho(true);
  }
  static ProtectedStorage* storage() { return ProtectedStorage::getInstance(); }
  static mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  }

  std::string root_;
  std::string dir_;
};

TEST_F(ProtectedStorageTest, WritesReadsReplacesAndClears) {
  const std::string token = std::string("tok\0en\n\xC3\xA9", 9);
  ASSERT_TRUE(storage()->write("FB_AccessTokenKey", token));
  ASSERT_TRUE(storage()->write("user", "guest_1"));
  EXPECT_EQ(storage()->read("FB_AccessTokenKey"), token);
  EXPECT_EQ(storage()->read("user"), "guest_1");

  ASSERT_TRUE(storage()->write("user", ""));
  std::string text = "untouched";
  EXPECT_TRUE(storage()->read("user", &text));
  EXPECT_EQ(text, "");

  EXPECT_TRUE(storage()->clear("user"));
  EXPECT_FALSE(storage()->read("user", &text));
  EXPECT_EQ(storage()->read("user", "none"), "none");
  EXPECT_TRUE(storage()->clear("user"));
  EXPECT_EQ(storage()->read("FB_AccessTokenKey"), token);
}

TEST_F(ProtectedStorageTest, FilesAreOnlyForTheUser) {
  const mode_t old = umask(0);
  const bool written = storage()->write("pass", "secret");
  umask(old);
  ASSERT_TRUE(written);
  EXPECT_EQ(modeOf(dir_), 0700u);
  EXPECT_EQ(modeOf(storage()->pathOf("pass")), 0600u);
  // Only the stored file is left: the temporary one was renamed.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

TEST_F(ProtectedStorageTest, NamesCannotLeaveTheDirectory) {
  ASSERT_TRUE(storage()->write("../escape", "x"));
  ASSERT_TRUE(storage()->write("a/b", "y"));
  EXPECT_EQ(std::filesystem::path(storage()->pathOf("../escape")).parent_path(), dir_);
  EXPECT_FALSE(std::filesystem::exists(root_ + "/escape"));
  EXPECT_EQ(storage()->read("../escape"), "x");
  EXPECT_EQ(storage()->read("a/b"), "y");
}

TEST_F(ProtectedStorageTest, WithoutDirectoryNothingIsStored) {
  storage()->setDirectory("");
  EXPECT_FALSE(storage()->write("user", "u"));
  EXPECT_EQ(storage()->read("user", "fallback"), "fallback");
  EXPECT_FALSE(storage()->write("", "u"));
}

TEST_F(ProtectedStorageTest, AFailedWriteKeepsTheOldText) {
  ASSERT_TRUE(storage()->write("user", "old"));
  // A directory where the temporary file would go makes the write fail.
  ASSERT_TRUE(std::filesystem::create_directory(storage()->pathOf("user") + ".tmp"));
  EXPECT_FALSE(storage()->write("user", "new"));
  EXPECT_EQ(storage()->read("user"), "old");

  storage()->setDirectory(root_ + "/file/below");
  std::FILE* f = std::fopen((root_ + "/file").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_FALSE(storage()->write("user", "new"));
}

TEST_F(ProtectedStorageTest, ConcurrentWritersLeaveOneWholeText) {
  const std::string a(10000, 'a');
  const std::string b(10000, 'b');
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        storage()->write("pass", t % 2 ? a : b);
        const std::string seen = storage()->read("pass");
        EXPECT_TRUE(seen == a || seen == b);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  const std::string last = storage()->read("pass");
  EXPECT_TRUE(last == a || last == b);
}

}  // namespace
}  // namespace fenn::android
