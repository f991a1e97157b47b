// records_folder_test.cpp: the records folder, where the XDG rules put it, made by its own bytes.
#include "qtwindow/records_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "qt/record_files.h"
#include "qtwindow/record_names.h"
#include "qtwindow/records.h"

namespace dolmir {
namespace {

// Sets an environment variable for the test, and puts it back as it was.
class Setting {
  public:
    explicit Setting(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            old_ = value;
    }
    ~Setting() { set(old_ ? old_->c_str() : nullptr); }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    // A null value unsets it.
    void set(const char* value) {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(QtRecordsFolder, LiesInTheDataFolderTheXdgRulesName) {
    Setting data("XDG_DATA_HOME"), home("HOME");
    home.set("/home/tarvik");
    const std::string inHome = "/home/tarvik/.local/share/dolmir/records";
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, inHome},
        {"", inHome},
        {"share", inHome},  // relative paths are not to be used
        {"./share", inHome},
        {"/srv/tarvik", "/srv/tarvik/dolmir/records"},
        {"/srv/tarvik/", "/srv/tarvik/dolmir/records"},
        {"/srv/\xd2\xe0\xf0\xe2\xe8\xea", "/srv/\xd2\xe0\xf0\xe2\xe8\xea/dolmir/records"},
    };
    for (const auto& [value, folder] : cases) {
        data.set(value);
        EXPECT_EQ(recordsFolder(), folder) << (value ? value : "unset");
    }
}

TEST(QtRecordsFolder, IsMadePrivateByItsPathsOwnBytes) {
    const TestFolder dir;
    const std::string data = dir.path() + "/\xd2\xe0\xf0\xe2\xe8\xea";  // not UTF-8
    const std::string folder = data + "/dolmir/records";
    const StartedRecord record = startRecord(folder, gameStart(), "# dolmir\n");
    ASSERT_TRUE(record.file) << record.error;
    EXPECT_EQ(record.file->path(), folder + "/" + recordName(gameStart()));
    EXPECT_EQ(readFile(record.file->path()), "# dolmir\n");
    for (const std::string& made : {data, data + "/dolmir", folder}) {
        struct stat st;
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << made;
    }
}

}  // namespace
}  // namespace dolmir
