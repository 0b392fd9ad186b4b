// The launcher's main flow over an in-memory platform: where the page goes,
// what is started, and every fallback.
#include "main_flow.hpp"
#include "pathutil.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>
#include <string>

using namespace trivalis;

namespace {

class FakePlatform : public Platform {
public:
  std::optional<std::string> cache = "/home/ann/.cache";
  std::string temp = "/tmp";
  std::set<std::string> dirs = {"/", "/home", "/home/ann", "/home/ann/.cache", "/tmp"};
  std::map<std::string, std::string> files;
  std::set<std::string> unwritable; // folders where no file can be written
  std::set<std::string> uncreatable;
  bool opener_present = true;
  std::vector<std::string> log;
  std::vector<std::vector<std::string>> started;

  std::optional<std::string> user_cache_dir() override {
    log.push_back("cache");
    return cache;
  }
  std::string temp_dir() override {
    log.push_back("temp");
    return temp;
  }
  bool make_dirs(const std::string &path, unsigned mode) override {
    log.push_back("mkdir " + path + " " + std::to_string(mode));
    for (const auto &level : dir_prefixes<char>(PathStyle::Posix, path)) {
      if (dirs.count(level))
        continue;
      if (files.count(level) || uncreatable.count(level))
        return false;
      dirs.insert(level);
    }
    return true;
  }
  bool write_file(const std::string &path, std::span<const std::byte> bytes,
                  unsigned mode) override {
    log.push_back("write " + path + " " + std::to_string(mode));
    const std::string dir = path.substr(0, path.rfind('/'));
    if (!dirs.count(dir.empty() ? "/" : dir) || unwritable.count(dir) || dirs.count(path))
      return false;
    files[path] = std::string(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    return true;
  }
  bool start_process(const std::string &program, const std::vector<std::string> &args) override {
    log.push_back("start " + program);
    std::vector<std::string> call{program};
    call.insert(call.end(), args.begin(), args.end());
    started.push_back(call);
    return opener_present;
  }
  std::string join(const std::string &a, const std::string &b) override {
    return path_join<char>(PathStyle::Posix, {a, b});
  }
  // A leading argument shows that the page's path comes after the opener's own.
  Opener file_opener() override { return {"opener", {"--handler"}}; }
};

const std::string kPage = "<!DOCTYPE html>\n<html lang=\"en\">\xC2\xB7</html>";

std::span<const std::byte> page() {
  return {reinterpret_cast<const std::byte *>(kPage.data()), kPage.size()};
}

std::vector<std::string> opener_call(const std::string &path) {
  return {"opener", "--handler", path};
}

// The page's path in a folder: the folder, a slash and the launcher's page
// name (kPageFile); no folder gives the bare name.
std::string page_in(const std::string &folder) {
  return folder.empty() ? kPageFile : folder + "/" + kPageFile;
}

} // namespace

TEST(MainFlow, WritesIntoTheCacheFolderAndOpensThePage) {
  FakePlatform p;
  const auto path = run_launcher(p, page());
  const std::string expected = page_in("/home/ann/.cache/Talvenbrooke/Trivalis");
  EXPECT_EQ(path, expected);
  EXPECT_EQ(p.files.at(expected), kPage);
  EXPECT_EQ(p.files.size(), 1u);
  ASSERT_EQ(p.started.size(), 1u);
  EXPECT_EQ(p.started[0], opener_call(expected));
  const std::vector<std::string> order = {"cache",
                                          "mkdir /home/ann/.cache/Talvenbrooke/Trivalis 493",
                                          "write " + expected + " 420", "start opener"};
  EXPECT_EQ(p.log, order);
}

struct Fallback {
  const char *name;
  void (*arrange)(FakePlatform &);
  const char *page_folder; // where the page ends up; the opener gets its path there
  bool page_written;
};

const Fallback kFallbacks[] = {
    {"no cache folder: temp folder with both levels", [](FakePlatform &p) { p.cache.reset(); },
     "/tmp/Talvenbrooke/Trivalis", true},
    {"a file named Trivalis in the way: directly in the temp folder",
     [](FakePlatform &p) {
       p.dirs.insert("/home/ann/.cache/Talvenbrooke");
       p.files["/home/ann/.cache/Talvenbrooke/Trivalis"] = "x";
     },
     "/tmp", true},
    {"folder cannot be made: directly in the temp folder",
     [](FakePlatform &p) { p.uncreatable.insert("/home/ann/.cache/Talvenbrooke"); }, "/tmp", true},
    {"first write fails although the folder exists",
     [](FakePlatform &p) { p.unwritable.insert("/home/ann/.cache/Talvenbrooke/Trivalis"); }, "/tmp",
     true},
    {"the second write fails too: the opener still gets the temp path",
     [](FakePlatform &p) {
       p.unwritable.insert("/home/ann/.cache/Talvenbrooke/Trivalis");
       p.unwritable.insert("/tmp");
     },
     "/tmp", false},
    {"no cache and no temp folder: paths relative to the current folder",
     [](FakePlatform &p) {
       p.cache.reset();
       p.temp = "";
       p.uncreatable.insert("Talvenbrooke");
     },
     "", false},
};

TEST(MainFlow, Fallbacks) {
  for (const auto &c : kFallbacks) {
    SCOPED_TRACE(c.name);
    FakePlatform p;
    c.arrange(p);
    const std::string page_path = page_in(c.page_folder);
    EXPECT_EQ(run_launcher(p, page()), page_path);
    EXPECT_EQ(p.files.count(page_path) == 1, c.page_written);
    if (c.page_written) {
      EXPECT_EQ(p.files.at(page_path), kPage);
    }
    ASSERT_EQ(p.started.size(), 1u);
    EXPECT_EQ(p.started[0], opener_call(page_path));
  }
}

TEST(MainFlow, TempFolderIsAskedAgainForTheSecondWrite) {
  FakePlatform p;
  p.cache.reset();
  p.unwritable.insert("/tmp/Talvenbrooke/Trivalis");
  run_launcher(p, page());
  EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "temp"), 2);
  EXPECT_EQ(p.files.count(page_in("/tmp")), 1u);
}

TEST(MainFlow, MissingOpenerIsIgnored) {
  FakePlatform p;
  p.opener_present = false;
  EXPECT_EQ(run_launcher(p, page()), page_in("/home/ann/.cache/Talvenbrooke/Trivalis"));
  EXPECT_EQ(p.started.size(), 1u);
}
