// SPDX-License-Identifier: GPL-3.0-or-later
// The channel that keeps one copy of the game per device folder and brings it to the front.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/sdl/SingleInstance.h"

namespace fs = std::filesystem;
using desktop::SingleInstance;

namespace {

// Plays several copies of the game as SingleInstance objects inside one test process, over a Unix
// socket in a fresh temporary folder. The first object on a path listens; a later one finds it and
// can send a front request, which the listener picks up when takeFrontRequest is called. A start
// lock beside the socket makes starting copies take turns, and an optional second folder holds a
// lock that still tells copies apart when the socket cannot. Raw clients from connectAndSend show
// what the listener does with partial, wrong or missing bytes.
class SingleInstanceChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/freecell-channel-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/test.sock";
    }
    // Runs after the test body's local objects are destroyed, so the copies have closed their
    // sockets before the folder goes.
    void TearDown() override { fs::remove_all(folder); }

    // A raw client that sends the bytes and leaves the connection open.
    int connectAndSend(const std::string& bytes)
    {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        // A stream connect succeeds once the connection is queued, before anyone accepts it. That
        // lets one thread connect, send and only then call takeFrontRequest. The caller must close
        // the returned descriptor.
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        if (!bytes.empty()) {
            EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
        }
        return fd;
    }

    std::string folder;
    std::string path;
};

TEST(SingleInstancePath, RuntimeFolderFirstThenTheDeviceFolder)
{
    std::string inRuntime = desktop::channelPath("/tmp/some/device", "/tmp");
    EXPECT_EQ(fs::path(inRuntime).parent_path(), "/tmp");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(inRuntime.rfind("/tmp/tolvane-freecell-", 0), 0u);
    EXPECT_EQ(fs::path(inRuntime).extension(), ".sock");
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative", "/no/such/folder"}) {
        EXPECT_EQ(fs::path(desktop::channelPath("/tmp/some/device", unusable)).parent_path(), "/tmp/some/device");
    }
}

TEST(SingleInstancePath, OneFolderOneChannel)
{
    // Both spellings name one folder, so the path has to be normalised before the channel name is
    // made from it. Otherwise two copies on one device folder would miss each other.
    EXPECT_EQ(desktop::channelPath("/tmp/a/device", "/tmp"), desktop::channelPath("/tmp/a/x/../device/", "/tmp"));
    EXPECT_NE(desktop::channelPath("/tmp/a/device", "/tmp"), desktop::channelPath("/tmp/b/device", "/tmp"));
}

TEST_F(SingleInstanceChannel, FirstListensOnAPrivateSocketFile)
{
    SingleInstance first(path);
    EXPECT_TRUE(first.listening());
    EXPECT_FALSE(first.otherCopyRunning());
    struct stat status;
    // lstat does not follow links, so the entry itself must be the socket.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // Only the owner may read or write, so other users cannot connect to the channel on Linux.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    first.close();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(folder)) << "the start lock's file stays behind";
}

// The start lock's file is removed as each copy gives the lock up; copies that wait on it meanwhile
// still take turns, so that one of them listens and the others find it.
TEST_F(SingleInstanceChannel, CopiesStartingTogetherFindOneListenerAndLeaveNoLockFile)
{
    constexpr int kCopies = 8;
    std::vector<std::unique_ptr<SingleInstance>> copies(kCopies);
    std::vector<std::thread> starts;
    // Each thread writes its own element of a vector that is already full size, so no mutex is
    // needed. The index is captured by value because the loop goes on changing it.
    for (int i = 0; i < kCopies; ++i) starts.emplace_back([&, i] { copies[i] = std::make_unique<SingleInstance>(path); });
    for (std::thread& start : starts) start.join();
    int listening = 0, found = 0;
    for (const auto& copy : copies) {
        listening += copy->listening() ? 1 : 0;
        found += copy->otherCopyRunning() ? 1 : 0;
    }
    EXPECT_EQ(listening, 1);
    EXPECT_EQ(found, kCopies - 1);
    EXPECT_FALSE(fs::exists(path + ".lock"));
    // Ending the listener must remove its socket as well, leaving nothing in the folder.
    copies.clear();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SingleInstanceChannel, SecondCopyBringsTheFirstToTheFront)
{
    SingleInstance first(path);
    SingleInstance second(path);
    EXPECT_TRUE(second.otherCopyRunning());
    EXPECT_FALSE(second.listening());
    // Finding the first copy already involves its channel, but that alone must not count as a
    // request.
    EXPECT_FALSE(first.takeFrontRequest());
    second.askOtherCopyToFront();
    second.askOtherCopyToFront();  // a second ask sends nothing more
    EXPECT_TRUE(first.takeFrontRequest());
    // Taking a request uses it up, so two asks from one copy raise the window once.
    EXPECT_FALSE(first.takeFrontRequest());
    second.close();
    EXPECT_TRUE(fs::exists(path)) << "the second copy must leave the first one's socket alone";
}

TEST_F(SingleInstanceChannel, AnythingButTheRequestIsDropped)
{
    SingleInstance first(path);
    // The match is exact: a wrong word, a repeated word without the newline, the wrong case and a
    // fragment all fail.
    for (const char* junk : {"back\n", "frontfront", "FRONT\n", "x"}) {
        int fd = connectAndSend(junk);
        ::shutdown(fd, SHUT_WR);
        // The client's sending side is shut by now, so the listener sees the end of the data and
        // cannot be left waiting for the rest.
        EXPECT_FALSE(first.takeFrontRequest()) << junk;
        ::close(fd);
    }
    EXPECT_TRUE(first.listening());
}

TEST_F(SingleInstanceChannel, RequestMayArriveInPieces)
{
    SingleInstance first(path);
    int fd = connectAndSend("fro");
    // The three bytes read so far must be kept with their connection between calls, or the "nt\n"
    // that follows could not complete the request.
    EXPECT_FALSE(first.takeFrontRequest());
    ASSERT_EQ(::send(fd, "nt\n", 3, 0), 3);
    EXPECT_TRUE(first.takeFrontRequest());
    ::close(fd);
}

TEST_F(SingleInstanceChannel, SilentConnectionIsDroppedAndDoesNotBlockOthers)
{
    SingleInstance first(path);
    int silent = connectAndSend("");
    EXPECT_FALSE(first.takeFrontRequest());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int asking = connectAndSend(desktop::kFrontRequest);
    // A single call has to get past the silent client and read the request queued behind it.
    EXPECT_TRUE(first.takeFrontRequest());
    ::close(silent);
    ::close(asking);
}

TEST_F(SingleInstanceChannel, StaleSocketOfADeadCopyIsReplaced)
{
    {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        // Binding creates the file and closing the descriptor does not remove it, which is what a
        // killed copy leaves behind. The next copy has to delete it first, since bind fails on an
        // existing path.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);  // the file stays, nobody listens
    }
    SingleInstance next(path);
    EXPECT_FALSE(next.otherCopyRunning());
    EXPECT_TRUE(next.listening());
}

TEST_F(SingleInstanceChannel, AFileThatIsNoSocketIsLeftAlone)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // copy looks at it.
    std::ofstream(path) << "mine";
    SingleInstance copy(path);
    EXPECT_FALSE(copy.otherCopyRunning());
    EXPECT_FALSE(copy.listening());
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(SingleInstanceChannel, LongPathsAreReachedThroughTheFolder)
{
    // A 120-character folder name makes the path longer than sun_path, which holds 108 bytes on
    // Linux, so the address cannot carry the full path.
    std::string deep = folder + "/" + std::string(120, 'd');
    fs::create_directories(deep);
    std::string longPath = deep + "/test.sock";
    SingleInstance first(longPath);
    ASSERT_TRUE(first.listening());
    EXPECT_TRUE(fs::is_socket(longPath));
    SingleInstance second(longPath);
    EXPECT_TRUE(second.otherCopyRunning());
    second.askOtherCopyToFront();
    EXPECT_TRUE(first.takeFrontRequest());
}

// Where neither the runtime folder nor the device folder can hold the socket, the device folder's
// lock still keeps one copy: the second is told another runs, and that it cannot reach it.
TEST_F(SingleInstanceChannel, WithoutASocketTheDeviceFolderLockKeepsTheSecondCopyAway)
{
    const std::string nowhere = folder + "/no/such/folder/test.sock";
    // Held by pointer so that the first copy can end in mid-test while the second still exists.
    auto first = std::make_unique<SingleInstance>(nowhere, folder);
    EXPECT_FALSE(first->listening());
    EXPECT_FALSE(first->otherCopyRunning());
    EXPECT_TRUE(first->guarded());
    SingleInstance second(nowhere, folder);
    // Both copies live in one process, so the folder lock must also conflict there. POSIX record
    // locks taken with fcntl would not, because they belong to the process.
    EXPECT_TRUE(second.otherCopyRunning());
    EXPECT_FALSE(second.otherCopyReachable());
    EXPECT_NE(second.problem().find(nowhere), std::string::npos) << second.problem();
    first.reset();
    // The second copy is still alive here, so a copy that was turned away must not keep hold of
    // the lock.
    SingleInstance third(nowhere, folder);
    EXPECT_FALSE(third.otherCopyRunning());
    EXPECT_TRUE(third.guarded());
}

TEST_F(SingleInstanceChannel, CopiesWhoseSocketsDifferMeetAtTheFolderLock)
{
    SingleInstance first(path, folder);
    ASSERT_TRUE(first.listening());
    // This socket path is free, so the socket alone would let the copy start. The folder lock
    // decides, and no second socket may be left behind.
    SingleInstance second(folder + "/elsewhere.sock", folder);
    EXPECT_TRUE(second.otherCopyRunning());
    EXPECT_FALSE(second.otherCopyReachable());
    EXPECT_FALSE(fs::exists(folder + "/elsewhere.sock"));
}

TEST_F(SingleInstanceChannel, NeitherSocketNorLockLeavesTheCopyUnguarded)
{
    // With neither guard to be had, the copy must not claim that another runs; it reports itself
    // unguarded and gives a reason.
    SingleInstance lone(folder + "/no/such/folder/test.sock", folder + "/no/such/device");
    EXPECT_FALSE(lone.otherCopyRunning());
    EXPECT_FALSE(lone.guarded());
    EXPECT_FALSE(lone.problem().empty());
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
