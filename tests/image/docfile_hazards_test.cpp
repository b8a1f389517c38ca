// Opening and saving ".dat" files that are not what they seem: special files given as the file
// to open (a FIFO would block the program forever), and a save that meets a file-size limit
// (the signal would kill the program). Each case runs in a child process with a time limit,
// so a hang or a kill fails the case instead of the whole test program.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "image/dmr_doc.h"
#include "platform/safe_file.h"
#include "support/child_process.h"
#include "support/doc_fixture.h"
#include "support/test_support.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

std::size_t imageDigest(const ConfigImage& image) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(image.data()), ConfigImage::size()));
}

struct SpecialCase {
    const char* name;
    // Makes the thing to open in `dir` and returns its path.
    std::function<std::string(const fs::path& dir)> make;
    bool unprivileged = false;  // opened by a user without rights to it
};

void PrintTo(const SpecialCase& c, std::ostream* os) {
    *os << c.name;
}

const SpecialCase kSpecialFiles[] = {
    {"fifo",
     [](const fs::path& d) {
         const auto p = d / "pipe.dat";
         ::mkfifo(p.c_str(), 0666);
         return p.string();
     }},
    {"device",
     [](const fs::path& d) {
         const auto p = d / "zero.dat";
         test::makeZeroDevice(p);
         return p.string();
     }},
    {"socket",
     [](const fs::path& d) {
         const auto p = d / "sock.dat";
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
         ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
         return p.string();
     }},
    {"directory",
     [](const fs::path& d) {
         fs::create_directory(d / "folder.dat");
         return (d / "folder.dat").string();
     }},
    {"symlink_loop",
     [](const fs::path& d) {
         fs::create_symlink(d / "b.dat", d / "a.dat");
         fs::create_symlink(d / "a.dat", d / "b.dat");
         return (d / "a.dat").string();
     }},
    {"unreadable",
     [](const fs::path& d) {
         test::writeFile(d / "secret.dat", std::string(4096, 'x'));
         ::chmod((d / "secret.dat").c_str(), 0);
         return (d / "secret.dat").string();
     },
     true},
};

class SpecialFileOpen : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFileOpen, FailsAtOnceWithAMessageAndTheDocumentKept) {
    const SpecialCase& c = GetParam();
    test::SettingGuard settings;
    test::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string path = c.make(dir.path());
    if (IsSkipped()) return;  // no device node may be made here
    test::FixedDateClock day{2024, 3, 5};
    CDMRDoc doc;
    doc.OnNewDocument(day);
    const std::size_t before = imageDigest(doc.image());

    const test::ChildEnd end = test::runInChild([&] {
        if (c.unprivileged && !test::becomeUnprivileged()) return 2;
        const FileStatus st = doc.OnOpenDocument(path);
        if (st.ok()) return 3;
        if (st.message().empty()) return 4;
        return imageDigest(doc.image()) == before ? 0 : 5;
    });
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe()
        << " (2 no unprivileged user, 3 opened, 4 no message, 5 document changed)";
}

INSTANTIATE_TEST_SUITE_P(DocFile, SpecialFileOpen, ::testing::ValuesIn(kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocFileSizeLimit, SaveFailsWithEfbigAndKeepsTheOldFileAndTheEdits) {
    test::SettingGuard settings;
    test::TempDir dir;
    const auto path = dir / "radio.dat";
    test::writeFile(path, "old file");
    test::FixedDateClock newDay{2020, 1, 2}, saveDay{2024, 3, 5};
    CDMRDoc doc;
    doc.OnNewDocument(newDay);
    doc.SetChannelName(0, "EDITED");  // an unsaved edit
    const std::size_t before = imageDigest(doc.image());

    const test::ChildEnd end = test::runInChild([&] {
        const rlimit limit{1 << 20, 1 << 20};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        const FileStatus st = doc.OnSaveDocument(path.string(), saveDay);
        if (st.ok()) return 3;
        if (st.step() != FileStep::Write || st.error() != EFBIG) return 4;
        return imageDigest(doc.image()) == before ? 0 : 5;
    });
    EXPECT_TRUE(end.exited && end.code == 0)
        << end.describe() << " (3 saved, 4 another error, 5 document changed)";
    EXPECT_EQ(test::readFile(path), "old file");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"radio.dat"}) << "a temporary file was left";
}

}  // namespace
}  // namespace cw
