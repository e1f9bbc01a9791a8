#include "core/savegame_codec.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace pilotsmith {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

using test::CliRun;

std::string quoted(const std::string& text) {
    return test::shellQuoted(text);
}

CliRun runCli(const std::string& arguments) {
    return test::runPilotsmithCli(arguments);
}

const std::string kText = "[Player]\r\ndescription = 0041\r\ntstamp = 1 2\r\nmoney = 1500\r\n";

TEST(CodecCommands, EncodeThenDecodeRoundTrips) {
    TempDir dir;
    writeFile(dir / "in.txt", kText);

    const CliRun encode = runCli("encode " + quoted((dir / "in.txt").string()) + " " +
                                 quoted((dir / "a.fl").string()));
    ASSERT_EQ(encode.exitCode, 0) << encode.err;
    const std::string encoded = readFile(dir / "a.fl");
    EXPECT_EQ(encoded.substr(0, 4), "FLS1");
    EXPECT_EQ(encoded, encodeSavegame(kText, SavegameForm::encrypted));

    const CliRun decode = runCli("decode " + quoted((dir / "a.fl").string()) + " " +
                                 quoted((dir / "out.txt").string()));
    ASSERT_EQ(decode.exitCode, 0) << decode.err;
    EXPECT_EQ(readFile(dir / "out.txt"), kText);
    EXPECT_TRUE(decode.err.empty());
}

TEST(CodecCommands, DecodeOfAPlainSavegameCopiesIt) {
    TempDir dir;
    writeFile(dir / "plain.fl", kText);
    const CliRun decode = runCli("decode " + quoted((dir / "plain.fl").string()) + " " +
                                 quoted((dir / "out.txt").string()));
    ASSERT_EQ(decode.exitCode, 0) << decode.err;
    EXPECT_EQ(readFile(dir / "out.txt"), kText);
}

struct FailureCase {
    const char* name;
    const char* command;
    const char* input;  // file name in the folder, written with `content` unless "missing"
    const char* output; // file name in the folder
    int codecStatus;    // named in the message; the exit status is 1 for every failure
    const char* message;
};

class CodecCommandFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(CodecCommandFailures, ExitWithOneAndTheCodecsMessage) {
    const FailureCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "good.txt", kText);
    writeFile(dir / "bad.fl", std::string("\0\0\0\0junk", 8));
    const CliRun run = runCli(std::string(c.command) + " " + quoted((dir / c.input).string()) +
                              " " + quoted((dir / c.output).string()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(codec status " + std::to_string(c.codecStatus) + ")"),
              std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodecCommandFailures,
    testing::Values(FailureCase{"DecodeMissingInput", "decode", "missing.fl", "out.txt",
                                kCodecCannotReadInput, "Cannot read the input file"},
                    FailureCase{"EncodeMissingInput", "encode", "missing.txt", "out.fl",
                                kCodecCannotReadInput, "Cannot read the input file"},
                    FailureCase{"DecodeNotASavegame", "decode", "bad.fl", "out.txt",
                                kCodecNotASavegame, "Not a savegame"},
                    FailureCase{"EncodeTextHoldingNulBytes", "encode", "bad.fl", "out.fl",
                                kCodecNotASavegame, "Not a savegame"},
                    FailureCase{"EncodeUnwritableOutput", "encode", "good.txt", "no-folder/out.fl",
                                kCodecCannotWriteOutput, "no-folder/out.fl"}),
    [](const testing::TestParamInfo<FailureCase>& caseInfo) { return caseInfo.param.name; });

TEST(CodecCommands, MissingArgumentsFail) {
    const CliRun run = runCli("decode only-one-path");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("OUT"), std::string::npos) << run.err;
}

TEST(HashCommand, PrintsEachNicknameWithItsHash) {
    const CliRun run = runCli("hash li_elite LI_FIGHTER ge_fighter");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "li_elite 3074863431\nLI_FIGHTER 2650442112\nge_fighter 2151746432\n");
}

TEST(HashCommand, NeedsANickname) {
    const CliRun run = runCli("hash");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
}

} // namespace
} // namespace pilotsmith
