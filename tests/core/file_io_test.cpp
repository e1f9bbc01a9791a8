#include "core/file_io.h"
#include "support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pilotsmith {
namespace {

using test::TempDir;
using test::writeFile;

TEST(ReadFileBytes, ReadsBinaryBytesUnchanged) {
    TempDir dir;
    const std::string bytes("a\r\nb\0\xFF", 6);
    writeFile(dir / "f", bytes);
    const Result<std::string> read = readFileBytes(dir / "f", 100);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, bytes);
}

// Sizes around the 64 KiB read chunk, and an empty file, read back whole.
TEST(ReadFileBytes, ReadsWholeFilesOfEverySize) {
    TempDir dir;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535},
                                   std::size_t{65536}, std::size_t{65537}, std::size_t{200000}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>('a' + i % 26);
        }
        writeFile(dir / "f", bytes);
        const Result<std::string> read = readFileBytes(dir / "f", 1u << 20);
        ASSERT_TRUE(read.ok()) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
}

// Files of the proc file system report a size of 0 and still hold text.
TEST(ReadFileBytes, FileWhoseReportedSizeIsZeroIsStillReadWhole) {
    if (!std::filesystem::exists("/proc/self/status")) {
        GTEST_SKIP() << "no proc file system";
    }
    const Result<std::string> read = readFileBytes("/proc/self/status", 1u << 20);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->starts_with("Name:"));
    EXPECT_NE(read->find("\nPid:"), std::string::npos);
}

TEST(ReadFileBytes, LimitIsInclusive) {
    TempDir dir;
    writeFile(dir / "f", "12345");
    EXPECT_TRUE(readFileBytes(dir / "f", 5).ok());
    const Result<std::string> tooLarge = readFileBytes(dir / "f", 4);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().code, kFileIoTooLarge);
}

TEST(ReadFileBytes, MissingFileAndFolderCannotBeRead) {
    TempDir dir;
    EXPECT_EQ(readFileBytes(dir / "none", 10).error().code, kFileIoCannotRead);
    EXPECT_EQ(readFileBytes(dir.path(), 10).error().code, kFileIoNotRegular);
    EXPECT_EQ(readFilePrefix(dir / "none", 10).error().code, kFileIoCannotRead);
}

TEST(ReadFilePrefix, ReadsAtMostTheGivenCount) {
    TempDir dir;
    writeFile(dir / "f", "abcdef");
    EXPECT_EQ(*readFilePrefix(dir / "f", 4), "abcd");
    EXPECT_EQ(*readFilePrefix(dir / "f", 100), "abcdef");
    EXPECT_EQ(*readFilePrefix(dir / "f", 0), "");
}

TEST(WriteFileBytes, CreatesAndOverwrites) {
    TempDir dir;
    ASSERT_TRUE(writeFileBytes(dir / "f", "long text").ok());
    ASSERT_TRUE(writeFileBytes(dir / "f", "x").ok());
    EXPECT_EQ(test::readFile(dir / "f"), "x");
    const Status failed = writeFileBytes(dir / "missing" / "f", "x");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().code, kFileIoCannotWrite);
}

} // namespace
} // namespace pilotsmith
