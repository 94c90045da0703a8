// Tests of the copies kept of open plans: a program killed with unsaved
// edits leaves a copy that the next start finds and restores; a program
// that runs, or one that discarded its copy, leaves none to offer.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "netquill_autosave.h"
#include "plan_texts.h"

namespace {

class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/netquill-autosave-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        folder_ = root_ + "/state/netquill";
    }
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

    std::string root_;
    std::string folder_;
};

TEST_F(AutosaveTest, AKilledProgramsCopyIsFoundRestoredAndForgotten)
{
    const Address_Plan plan = plan_of(R"({"network": "10.0.0.0/24", "name": "unsaved edit"})");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Autosave autosave(folder_);
        std::string error;
        const bool kept = autosave.Keep(plan, "/home/user/lab.nqplan", &error);
        (void)!write(ready[1], kept ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char kept = 0;
    ASSERT_EQ(read(ready[0], &kept, 1), 1);
    ASSERT_EQ(kept, 'y');

    // While the program runs its copy is its own.
    EXPECT_TRUE(Find_Orphans(folder_).empty());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    std::vector<Orphan> orphans = Find_Orphans(folder_);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].file, "/home/user/lab.nqplan");
    // Found, it is not offered to a second start at the same time.
    EXPECT_TRUE(Find_Orphans(folder_).empty());
    Address_Plan restored;
    std::string error, a, b;
    ASSERT_TRUE(Restore(orphans[0], &restored, &error)) << error;
    Write_Plan(plan, &a);
    Write_Plan(restored, &b);
    EXPECT_EQ(a, b);
    Forget(std::move(orphans[0]));
    EXPECT_TRUE(Find_Orphans(folder_).empty());
    EXPECT_EQ(std::system(("test -z \"$(ls -A '" + folder_ + "')\"").c_str()), 0);

    struct stat info{};
    ASSERT_EQ(stat(folder_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(AutosaveTest, ADiscardedCopyOrAProgramThatEndedCleanlyLeavesNoneBehind)
{
    const Address_Plan plan = plan_of(R"({"network": "10.0.0.0/24"})");
    std::string error;
    {
        Autosave autosave(folder_);
        ASSERT_TRUE(autosave.Keep(plan, "", &error)) << error;
        ASSERT_TRUE(autosave.Keep(plan, "/a.nqplan", &error)) << error;
        autosave.Discard();
    }
    EXPECT_TRUE(Find_Orphans(folder_).empty());
    {
        Autosave never_kept(folder_);
    }
    EXPECT_TRUE(Find_Orphans(folder_).empty());
}

// Process ids come round again (in a container every start may be the
// same one): a copy left under this program's id and the name it would take
// next is another program's, offered at the next start, and a new copy takes
// the name after it.
TEST_F(AutosaveTest, ACopyLeftUnderThisProcessIdIsNotTakenOver)
{
    std::string error;
    Autosave first(folder_);
    ASSERT_TRUE(first.Keep(plan_of(R"({"network": "10.1.0.0/24"})"), "", &error)) << error;
    const std::string prefix = "plan-" + std::to_string(getpid()) + "-";
    unsigned n = 0;
    DIR* dir = opendir(folder_.c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = readdir(dir))
        if (std::string name = entry->d_name; name.rfind(prefix, 0) == 0)
            n = static_cast<unsigned>(std::stoul(name.substr(prefix.size())));
    closedir(dir);
    ASSERT_GT(n, 0u);

    const Address_Plan left = plan_of(R"({"network": "10.0.0.0/24", "name": "left by a crash"})");
    const std::string stem = folder_ + "/" + prefix + std::to_string(n + 1);
    ASSERT_TRUE(Save_Plan_File(stem + ".nqplan", left, &error)) << error;
    std::ofstream(stem + ".lock") << "/home/user/left.nqplan";

    {
        Autosave next(folder_);
        ASSERT_TRUE(next.Keep(plan_of(R"({"network": "10.2.0.0/24"})"), "/home/user/mine.nqplan", &error)) << error;
        next.Discard();
    }
    first.Discard();
    std::vector<Orphan> orphans = Find_Orphans(folder_);
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].file, "/home/user/left.nqplan");
    Address_Plan restored;
    ASSERT_TRUE(Restore(orphans[0], &restored, &error)) << error;
    std::string a, b;
    Write_Plan(left, &a);
    Write_Plan(restored, &b);
    EXPECT_EQ(a, b);
}

TEST(AutosaveFolder, FollowsXdgStateHome)
{
    const char* old_state = std::getenv("XDG_STATE_HOME");
    const std::string saved = old_state != nullptr ? old_state : "";
    setenv("XDG_STATE_HOME", "/srv/state", 1);
    EXPECT_EQ(Autosave_Folder(), "/srv/state/netquill");
    setenv("XDG_STATE_HOME", "relative", 1);
    setenv("HOME", getenv("HOME") != nullptr ? getenv("HOME") : "/root", 1);
    EXPECT_EQ(Autosave_Folder(), std::string(getenv("HOME")) + "/.local/state/netquill");
    if (old_state != nullptr)
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

}  // namespace
