#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "components/TFileParam.h"
#include "components/TextFileSetting.h"
#include "support/ReadFile.h"

namespace {

std::string TempFile(const std::string& name)
{
    const char* folder = std::getenv("STATION_TEST_TMP");
    return std::string(folder ? folder : "/tmp") + "/fileparam_" + std::to_string(getpid()) + "_" + name;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The master PC played by this machine's shell: the script runs for real.
std::string RunShell(const std::string& script, int)
{
    std::string output;
    FILE* pipe = popen(script.c_str(), "r");
    if (pipe == nullptr)
        return "!Error1!";
    char chunk[256];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    pclose(pipe);
    return output.empty() ? "!NoData!" : output;
}

class FileParamTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        TextFileSetting::SetRemoteExecutor(nullptr);
        for (const std::string& path : files)
            std::remove(path.c_str());
    }
    std::string File(const std::string& name, const std::string& content)
    {
        std::string path = TempFile(name);
        WriteText(path, content);
        files.push_back(path);
        return path;
    }
    std::vector<std::string> files;
};

} // namespace

// Values that a shell line would mangle come back unchanged, here and through
// the master's shell; the other lines of the file keep their form.
TEST_F(FileParamTest, RoundTripKeepsAwkwardValuesAndTheRestOfTheFile)
{
    const std::vector<std::string> values = {
        "a b.c", "it's \"quoted\"", "/path/with\\slash", "$(touch pwned) `id` ; rm -rf x", "-n", "%s%d&|<>*"};
    for (bool local : {true, false}) {
        if (!local)
            TextFileSetting::SetRemoteExecutor(RunShell);
        for (int type : {0, 1}) {
            for (const std::string& value : values) {
                SCOPED_TRACE(std::to_string(local) + "/" + std::to_string(type) + ": " + value);
                const std::string path = File("kv", "# comment\nHOST=old\nHOSTNAME=keep\nEMPTY=\nlast=1\n");
                TFileParam param(path, "HOST", type, "Host");
                param.SetLocalExecute(local);
                param.SetValue(value);
                ASSERT_EQ(0, param.Save());
                const std::string stored = type == 1 ? "HOST=\"" + value + "\"" : "HOST=" + value;
                EXPECT_EQ("# comment\n" + stored + "\nHOSTNAME=keep\nEMPTY=\nlast=1\n", ReadFile(path));
                TFileParam again(path, "HOST", type, "Host");
                again.SetLocalExecute(local);
                ASSERT_EQ(0, again.Reload());
                if (type == 1) {
                    std::string unquoted;
                    for (char c : value)
                        if (c != '"')
                            unquoted += c;
                    EXPECT_EQ(unquoted, again.Value());
                } else {
                    EXPECT_EQ(value, again.Value());
                }
            }
        }
        // The whole file as value, line feeds included.
        const std::string path = File("whole", "old\n");
        TFileParam whole(path, "", 2, "Password");
        whole.SetLocalExecute(local);
        whole.SetValue("first line\nsecond 'line' $HOME\n");
        ASSERT_EQ(0, whole.Save());
        EXPECT_EQ("first line\nsecond 'line' $HOME\n\n", ReadFile(path));
        TFileParam read(path, "", 2, "Password");
        read.SetLocalExecute(local);
        ASSERT_EQ(0, read.Reload());
        EXPECT_EQ("first line\nsecond 'line' $HOME\n", read.Value());
    }
    EXPECT_NE(0, access("pwned", F_OK));
}

TEST_F(FileParamTest, ReadingRules)
{
    const std::string path = File("read", "A=\"-1\"\nB=-1\nC=\"x y\"\nD=1=2\n");
    struct Case {
        const char* key;
        int type;
        const char* value;
    } cases[] = {
        {"A", 1, "-1"}, {"B", 0, ""}, {"C", 1, "x y"}, {"C", 0, "\"x y\""}, {"D", 0, "1=2"},
    };
    for (const Case& c : cases) {
        TFileParam param(path, c.key, c.type, "");
        EXPECT_EQ(c.value, param.Value()) << c.key << " type " << c.type;
    }
    TFileParam missing(path, "Z", 0, "");
    missing.SetValue("kept");
    EXPECT_EQ(-1, missing.Reload());
    EXPECT_EQ("kept", missing.Value());
    TFileParam noFile(TempFile("absent"), "A", 0, "");
    noFile.SetValue("kept");
    EXPECT_EQ(-1, noFile.Reload());
    EXPECT_EQ("kept", noFile.Value());
}

TEST_F(FileParamTest, FailuresAreReportedAndNothingIsWritten)
{
    const std::string path = File("fail", "KEY=1\n");
    TFileParam param(path, "KEY", 0, "");
    param.SetValue("");
    EXPECT_EQ(1, param.Save()); // nothing to save
    param.SetValue("two\nlines");
    EXPECT_EQ(-1, param.Save()); // would break the key=value format
    EXPECT_EQ("KEY=1\n", ReadFile(path));

    // Master link down, timed out, or an over-long command: never "saved",
    // never "!timeout!" as the value.
    param.SetLocalExecute(false);
    param.SetValue("2");
    EXPECT_EQ(-1, param.Save()); // no master link at all
    TextFileSetting::SetRemoteExecutor([](const std::string&, int) { return std::string("!timeout!"); });
    EXPECT_EQ(-1, param.Save());
    EXPECT_EQ(-1, param.Reload());
    EXPECT_EQ("2", param.Value());
    int calls = 0;
    TextFileSetting::SetRemoteExecutor([&](const std::string&, int) {
        ++calls;
        return std::string("OK");
    });
    param.SetValue(std::string(5000, 'x'));
    EXPECT_EQ(-1, param.Save());
    EXPECT_EQ(0, calls);
    EXPECT_EQ("KEY=1\n", ReadFile(path));
}
