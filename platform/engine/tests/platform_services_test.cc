// The settings store, file utilities, the application object and the audio
// engine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// Checks each service through its public calls and, where something must last, through the files
// it leaves behind. The fixture's engine gives a writable directory that holds the settings file;
// destroying the settings store and asking for it again plays an app restart, as the new one reads
// that file. Search paths, language, audio record, debug echo and kept log lines are shared across
// the process, so tests put them back or clear them. writeFile prepares files directly, making the
// folders it needs and replacing what was there.
void writeFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class PlatformServicesTest : public ::testing::Test {
 protected:
  // Asks for the instance on each call: a kept pointer would dangle after destroyInstance(), while
  // the next call here starts a new store from the file.
  SettingsStore* store() { return SettingsStore::getInstance(); }
  testing::ScopedEngine engine_;
};

TEST_F(PlatformServicesTest, SettingsSurviveARestart) {
  store()->setBoolForKey("AppConfigured", true);
  store()->setIntegerForKey("GuestAvatarKey", -2);
  store()->setFloatForKey("volume", 0.25f);
  // Floats near this size are 128 apart, so the .125 comes back only if the store keeps a double's
  // precision.
  store()->setDoubleForKey("since", 1767225600.125);
  store()->setStringForKey("LoginKey", "GUEST");
  // The key and value hold characters the file format itself uses, = between key and value and a
  // line end after each entry, so the store has to escape them and undo that on reading.
  store()->setStringForKey("odd=key\\", "line one\nline two=\r\\");
  store()->setStringForKey("gone", "x");
  store()->deleteValueForKey("gone");
  ASSERT_TRUE(store()->flush());
  EXPECT_EQ(store()->getFilePath(), engine_.writablePath() + SettingsStore::kFileName);

  SettingsStore::destroyInstance();  // the process ends
  EXPECT_TRUE(store()->getBoolForKey("AppConfigured"));
  EXPECT_EQ(store()->getIntegerForKey("GuestAvatarKey"), -2);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("volume"), 0.25f);
  EXPECT_DOUBLE_EQ(store()->getDoubleForKey("since"), 1767225600.125);
  EXPECT_EQ(store()->getStringForKey("LoginKey"), "GUEST");
  EXPECT_EQ(store()->getStringForKey("odd=key\\"), "line one\nline two=\r\\");
  EXPECT_EQ(store()->getStringForKey("gone", "default"), "default");
}

TEST_F(PlatformServicesTest, ChangesWithoutFlushAreWrittenWhenTheStoreGoes) {
  store()->setStringForKey("FB_AccountIdKey", "1234");
  SettingsStore::destroyInstance();
  EXPECT_EQ(store()->getStringForKey("FB_AccountIdKey"), "1234");
}

TEST_F(PlatformServicesTest, ChangesAreKeptWhenTheProcessEndsWithoutAFlush) {
  store()->setStringForKey("kept", "before");
  ASSERT_TRUE(store()->flush());
  // The child gets its own copy of the store, so the file is what carries its changes back to this
  // process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // An app that is killed in the background: no flush, no teardown.
    store()->setStringForKey("unique_identifier", "device-1");
    store()->setIntegerForKey("GuestAvatarKey", 3);
    store()->deleteValueForKey("kept");
    // _exit skips destructors and exit handlers, so what the parent reads later was written by the
    // setters themselves; it also keeps the child from running on into the test framework.
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // This store still holds kept = before in memory. Writing that out on the way down would
  // overwrite the child's changes, so a store with nothing new must leave the file alone.
  SettingsStore::destroyInstance();  // this process changed nothing since its flush
  EXPECT_EQ(store()->getStringForKey("unique_identifier"), "device-1");
  EXPECT_EQ(store()->getIntegerForKey("GuestAvatarKey"), 3);
  EXPECT_EQ(store()->getStringForKey("kept", "gone"), "gone");
}

TEST_F(PlatformServicesTest, AbsentOrMistypedValuesGiveTheDefault) {
  store()->setStringForKey("text", "abc");
  // Too large for a 32-bit int, so reading it as an integer gives the default, not a cut-off
  // number.
  store()->setStringForKey("big", "99999999999");
  EXPECT_FALSE(store()->getBoolForKey("never"));
  EXPECT_TRUE(store()->getBoolForKey("never", true));
  EXPECT_EQ(store()->getIntegerForKey("never"), 0);
  EXPECT_EQ(store()->getStringForKey("never"), "");
  EXPECT_FALSE(store()->getBoolForKey("text"));
  EXPECT_EQ(store()->getIntegerForKey("text", 7), 7);
  EXPECT_EQ(store()->getIntegerForKey("big", 7), 7);
  EXPECT_EQ(store()->getFloatForKey("text", 1.5f), 1.5f);
}

TEST_F(PlatformServicesTest, DamagedSettingsFileKeepsItsGoodLines) {
  SettingsStore::destroyInstance();
  // The third line has no = and the fourth an escape the store does not know; both are skipped and
  // the line after them still counts.
  writeFile(engine_.writablePath() + SettingsStore::kFileName,
            "# vistrel settings 1\ngood=1\nno separator here\nbad=\\q\nalso=fine\n");
  EXPECT_EQ(store()->getStringForKey("good"), "1");
  EXPECT_EQ(store()->getStringForKey("also"), "fine");
  EXPECT_EQ(store()->getStringForKey("bad", "none"), "none");
}

TEST_F(PlatformServicesTest, FilesAreFoundThroughTheSearchPaths) {
  FileUtils* files = FileUtils::getInstance();
  const std::string root = engine_.writablePath() + "assets/";
  writeFile(root + "Common/keys.ini", "[android]\n");
  writeFile(root + "Pellvarn Sound/Click.mp3", "mp3");
  writeFile(root + "top.txt", "top");
  writeFile(root + "fonts/Common/keys.ini", "shadowed");
  const auto saved_paths = files->getSearchPaths();
  const std::string saved_root = files->getDefaultResourceRootPath();
  files->setDefaultResourceRootPath(root);
  files->setSearchPaths({});
  files->addSearchPath("Common");
  files->addSearchPath("Pellvarn Sound");
  files->addSearchPath("fonts");

  EXPECT_EQ(files->fullPathForFilename("keys.ini"), root + "Common/keys.ini");
  // The name already includes its folder, so it is found under the root itself, which is tried
  // besides the search paths; top.txt is found the same way.
  EXPECT_EQ(files->fullPathForFilename("Pellvarn Sound/Click.mp3"), root + "Pellvarn Sound/Click.mp3");
  EXPECT_EQ(files->fullPathForFilename("top.txt"), root + "top.txt");
  EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
  EXPECT_EQ(files->fullPathForFilename(""), "");
  EXPECT_TRUE(files->isFileExist("Click.mp3"));
  EXPECT_FALSE(files->isFileExist("Common"));  // a directory is no file
  EXPECT_EQ(files->getStringFromFile("keys.ini"), "[android]\n");
  EXPECT_EQ(files->getStringFromFile("missing.png"), "");
  EXPECT_EQ(files->getDataFromFile("Click.mp3").size(), 3u);
  EXPECT_EQ(files->getSearchPaths().front(), "Common/");
  // A second launch adds the same paths: the list does not grow.
  files->addSearchPath("Common");
  // Passing true as well does not move a path that is already listed: fonts/ stays third.
  files->addSearchPath("fonts", true);
  EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"Common/", "Pellvarn Sound/", "fonts/"}));

  files->setSearchPaths(saved_paths);
  files->setDefaultResourceRootPath(saved_root);
}

TEST_F(PlatformServicesTest, WritablePathEndsInASeparatorAndWritesReplaceWhole) {
  FileUtils* files = FileUtils::getInstance();
  const std::string dir = files->getWritablePath();
  EXPECT_EQ(dir, engine_.writablePath());
  EXPECT_EQ(dir.back(), '/');
  const std::string path = dir + "gamedata.json";
  EXPECT_TRUE(files->writeStringToFile("{\"m_a\":1}", path));
  // The second, shorter text must replace the first whole, with no tail of it left and no
  // temporary file beside it.
  EXPECT_TRUE(files->writeStringToFile("{}", path));
  EXPECT_EQ(files->getStringFromFile(path), "{}");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(files->writeStringToFile("x", dir + "no/such/dir/file"));
  EXPECT_TRUE(files->removeFile(path));
  EXPECT_FALSE(files->isFileExist(path));
}

class TestApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    log += "launch;";
    return true;
  }
  void applicationDidEnterBackground() override { log += "background;"; }
  void applicationWillEnterForeground() override { log += "foreground;"; }
  // launch() calls this before applicationDidFinishLaunching(), so the context attributes are set
  // by the time the app starts up.
  void initGLContextAttrs() override {
    log += "attrs;";
    GLContextAttrs attrs;
    attrs.depthBits = 24;
    GLView::setGLContextAttrs(attrs);
  }
  std::string log;
};

TEST_F(PlatformServicesTest, ApplicationLifecycleLanguageAndUrls) {
  TestApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  EXPECT_TRUE(app.launch());
  app.enterBackground();
  app.enterForeground();
  EXPECT_EQ(app.log, "attrs;launch;background;foreground;");
  app.setAnimationInterval(1.0f / 60);
  EXPECT_NEAR(Director::getInstance()->getAnimationInterval(), 1.0 / 60, 1e-7);

  // The language is picked by the first part of the code: region and encoding are ignored, case
  // does not matter, and an unknown code such as xx gives English.
  const struct {
    const char* code;
    LanguageType language;
  } languages[] = {{"en_US.UTF-8", LanguageType::ENGLISH}, {"zh", LanguageType::CHINESE},
                   {"DE", LanguageType::GERMAN},           {"nb_NO", LanguageType::NORWEGIAN},
                   {"bg", LanguageType::BULGARIAN},        {"xx", LanguageType::ENGLISH}};
  for (const auto& l : languages) {
    Application::setSystemLanguageCode(l.code);
    EXPECT_EQ(app.getCurrentLanguage(), l.language) << l.code;
  }
  EXPECT_EQ(static_cast<int>(LanguageType::BULGARIAN), 18);
  Application::setSystemLanguageCode("fr_FR");
  EXPECT_EQ(app.getCurrentLanguageCode(), "fr");
  Application::setSystemLanguageCode("en");

  EXPECT_TRUE(app.openURL("https://example.org/privacy-policy.html"));
  // An empty address is refused and stays out of the list of opened ones.
  EXPECT_FALSE(app.openURL(""));
  EXPECT_EQ(app.getOpenedURLs(), std::vector<std::string>{"https://example.org/privacy-policy.html"});
}

TEST_F(PlatformServicesTest, AudioEngineRecordsWhatItIsAskedToPlay) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->reset();
  audio->setEffectsVolume(1.0f);
  audio->playBackgroundMusic("Pellvarn Sound/Game Background Music.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  const unsigned int id = audio->playEffect("Pellvarn Sound/Click.mp3", false, 1.0f, 0.0f, 1.0f);
  EXPECT_NE(id, 0u);
  audio->stopEffect(id);
  audio->stopBackgroundMusic();
  EXPECT_EQ(audio->getBackgroundMusicPath(), "");

  // The record holds the calls in order: volume 0, play 1, pause 2, resume 3, effect 4, stop
  // effect 5, stop music 6. The isBackgroundMusicPlaying() queries add nothing.
  const auto calls = audio->getCalls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[1].op, "playBackgroundMusic");
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls[4].op, "playEffect");
  EXPECT_EQ(calls[4].path, "Pellvarn Sound/Click.mp3");
  EXPECT_EQ(calls[5].id, id);
  audio->reset();
}

TEST_F(PlatformServicesTest, DebugLogKeepsFormattedLinesAndRefusalsAreLogged) {
  clearLogLines();
  log("remove bg touch began... x = %f, y = %f", 1.5, 2.0);
  Node* node = Node::create();
  node->addChild(node);
  const auto lines = getLogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "remove bg touch began... x = 1.500000, y = 2.000000");
  EXPECT_NE(lines[1].find("addChild refused"), std::string::npos);
  // Logs 0 up to kMaxKeptLogLines + 4, five more than are kept, so the oldest are dropped and the
  // last one stays.
  for (size_t i = 0; i < kMaxKeptLogLines + 5; ++i) log("%zu", i);
  EXPECT_EQ(getLogLines().size(), kMaxKeptLogLines);
  EXPECT_EQ(getLogLines().back(), std::to_string(kMaxKeptLogLines + 4));
  clearLogLines();
}

TEST_F(PlatformServicesTest, DebugLinesAreKeptAndEchoedOnlyWhenAsked) {
  clearLogLines();
  ::testing::internal::CaptureStderr();
  logDebug("outgoing event : %d", 3);
  // log() echoes to stderr even with the switch off, logDebug() just while it is on; both keep
  // their line, without the prefix.
  log("image not found: %s", "a.png");
  setDebugEcho(true);
  logDebug("shown");
  setDebugEcho(false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vistrel: image not found: a.png\nvistrel: shown\n");
  EXPECT_EQ(getLogLines(), (std::vector<std::string>{"outgoing event : 3", "image not found: a.png", "shown"}));
  clearLogLines();
}

}  // namespace
}  // namespace vistrel
