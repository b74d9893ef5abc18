/*
 * Checks reading, writing, positioning and closing through file records. Make writes the given
 * bytes to a new file, opens it and remembers the record so that TearDown can close it; tests that
 * write close their record before they compare the bytes on disk or read the file back. Calls
 * answer both by their result and by a shared error code, which has to be read before another call
 * changes it. Several tests set that code to 0 first, so that an old value cannot pass for a new
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/system/last_error.h"
#include "runtime/files/close_file_hooks.h"
#include "runtime/objects/err_code.h"
#include "runtime/objects/int32.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_write.h"
#include "runtime/text/str_codes.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::Open;
using testing::S;
using testing::Text;

// A file of the given bytes in a test folder, opened with the access word.
class FileIo : public ::testing::Test {
 protected:
  // The running number gives each record a file of its own. Of the access words used here, 5
  // allows reading but not writing, and 3 writing but not reading.
  FileRec* Make(const std::string& bytes, int32_t access = 5) {
    std::string path = folder_ / ("f" + std::to_string(made_++));
    ::WriteText(path, bytes);
    FileRec* rec = Open(path, access);
    EXPECT_NE(rec, nullptr);
    open_.push_back(rec);
    return rec;
  }
  std::string Path(const FileRec* rec) { return testing::PathOf(rec); }
  void TearDown() override {
    // A test may have closed the record already, so FileClose has to bear a second call.
    for (FileRec* rec : open_) FileClose(rec);
  }

  TempFolder folder_;
  int made_ = 0;
  std::vector<FileRec*> open_;
};

TEST_F(FileIo, ReadTextFileFoldsLineEndsAndDropsNuls) {
  // CR LF, a lone CR and a lone LF each fold into one LF, so CR CR LF gives two. A length of 0
  // reads to the end of the file. Strings holding NULs are built with their length, as a bare
  // literal would stop at the first NUL.
  struct Case {
    std::string bytes;
    int32_t n;
    std::string text;
  } cases[] = {
      {std::string("x\r\ny\rz\0w", 8), 0, "x\ny\nzw"},
      {"a\r\n\r\nb\n", 0, "a\n\nb\n"},
      {"\r\r\n", 0, "\n\n"},
      {"abcdef", 3, "abc"},
      {std::string("\0\0", 2), 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    FileRec* rec = Make(c.bytes);
    EXPECT_EQ(Text(ReadTextFile(rec, c.n)), c.text) << ::testing::PrintToString(c.bytes);
  }
  // The rest of the file, from where the pointer stands.
  FileRec* rec = Make("head\r\ntail");
  char skip[6];
  // Six bytes are "head" and its CR LF, which leaves the pointer at the 't'.
  EXPECT_EQ(ReadRaw(rec, skip, 6), 6);
  EXPECT_EQ(Text(ReadTextFile(rec, 0)), "tail");
  EXPECT_EQ(ReadTextFile(rec, 0).get(), nullptr);
}

TEST_F(FileIo, WriteTextRoundTrip) {
  std::string text = "a\nb\n\nlast";
  text += std::string(70000, 'x') + "\n" + std::string(70000, 'y');  // past the write chunk
  FileRec* out = Make("", 2);
  WriteText(out, S(text));
  WriteCode(out, FourCC("ok!\n"));
  FileClose(out);
  std::string expect = text + "ok!\n";
  std::string on_disk;
  // Every LF becomes CR LF on disk, including the one inside the four-character code; reading
  // folds them again, so the text comes back unchanged.
  for (char c : expect) on_disk += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadText(Path(out)), on_disk);
  FileRec* in = Open(Path(out), 5);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(Text(ReadTextFile(in, 0)), expect);
  FileClose(in);
}

TEST_F(FileIo, NextLineStopsAtAnEmptyLine) {
  FileRec* rec = Make("abc\r\n\r\ndef\r\n");
  EXPECT_EQ(Text(NextLine(rec)), "abc");
  // An empty CR LF line gives the same null Ref as the end of the file, so a loop over NextLine
  // stops here although "def" follows.
  EXPECT_EQ(NextLine(rec).get(), nullptr);
  FileRec* lf = Make(std::string("\n\nlead\nx\0y\nend", 14), 5);
  // The two bare LFs in front are skipped, unlike the empty CR LF line above.
  EXPECT_EQ(Text(NextLine(lf)), "lead");
  EXPECT_EQ(Text(NextLine(lf)), "x");  // a NUL ends a line too
  EXPECT_EQ(Text(NextLine(lf)), "y");
  EXPECT_EQ(Text(NextLine(lf)), "end");
  EXPECT_EQ(NextLine(lf).get(), nullptr);
}

TEST_F(FileIo, NextLineTakesAtMost256Bytes) {
  FileRec* rec = Make(std::string(300, 'q') + "\nz");
  EXPECT_EQ(Text(NextLine(rec)), std::string(256, 'q'));
  // The rest of a long line is not dropped but comes as the next one: 300 - 256 = 44.
  EXPECT_EQ(Text(NextLine(rec)), std::string(44, 'q'));
  EXPECT_EQ(Text(NextLine(rec)), "z");
  EXPECT_EQ(NextLine(rec).get(), nullptr);
}

// A read that does not bring all it asked for never leaves code 0.
TEST_F(FileIo, ReadsLeaveAResultCode) {
  FileRec* rec = Make("abc");
  char buf[8];
  SetErrCode(0);
  EXPECT_EQ(ReadRaw(rec, buf, 2), 2);
  EXPECT_EQ(GetErrCode(), 0);
  // One of the three bytes is left: a partial read returns its count with the short-read code,
  // while a read that brings nothing gets the end code.
  EXPECT_EQ(ReadRaw(rec, buf, 8), 1);
  EXPECT_EQ(GetErrCode(), kErrShortRead);
  SetErrCode(0);
  EXPECT_EQ(ReadRaw(rec, buf, 8), 0);
  EXPECT_EQ(GetErrCode(), kErrAtEnd);
  SetErrCode(0);
  EXPECT_EQ(ReadByte(rec), 0);
  // A result of 0 could also be a NUL byte in the file; only the code tells the two apart.
  EXPECT_EQ(GetErrCode(), kErrAtEnd);

  FileRec* write_only = Make("abc", 3);
  SetErrCode(0);
  EXPECT_EQ(ReadRaw(write_only, buf, 1), 0);
  EXPECT_EQ(GetErrCode(), host::kErrAccessDenied);
  FileRec* read_only = Make("abc", 5);
  SetErrCode(0);
  EXPECT_EQ(WriteRaw(read_only, "z", 1), 0);
  EXPECT_EQ(GetErrCode(), host::kErrAccessDenied);
  CloseFile(read_only);
  SetErrCode(0);
  EXPECT_EQ(ReadRaw(read_only, buf, 1), 0);
  EXPECT_EQ(GetErrCode(), kErrNotOpen);
}

TEST_F(FileIo, WordsAndBytes) {
  FileRec* out = Make("", 2);
  Ref<IntArray> words = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(3, kKindWords, 0)));
  // The lowest byte goes to the file first, so 0x61, the 'a', leads.
  words->Data()[0] = 0x64636261;  // "abcd"
  words->Data()[1] = 0x68676665;  // "efgh"
  words->Data()[2] = 0x6c6b6a69;  // "ijkl"
  EXPECT_EQ(WriteWords(out, words.Share()), 3);
  // Offset 9 of 12 bytes leaves 3, so the count of 100 is cut down to them.
  WriteBytes(out, words.Share(), 9, 100);  // "jkl"
  WriteBytes(out, words.Share(), 12, 5);   // nothing left
  WriteBytes(out, words.Share(), -1, 5);
  // Only the low byte is written: 0x121 gives 0x21, the '!'.
  WriteByte(out, 0x121);
  WriteCrLf(out);
  // Each call was handed a reference of its own and released it, even where it wrote nothing.
  EXPECT_EQ(RefCount(words.get()), 1);
  FileClose(out);
  EXPECT_EQ(ReadText(Path(out)), "abcdefghijkljkl!\r\n");

  FileRec* in = Open(Path(out), 5);
  ASSERT_NE(in, nullptr);
  Ref<IntArray> back = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(4, kKindWords, 0)));
  // The file has 12 + 3 + 1 + 2 = 18 bytes; four words take 16 of them and leave the CR LF.
  EXPECT_EQ(ReadWords(in, back.Share()), 4);
  EXPECT_EQ(back->Data()[3], 0x216c6b6a);  // "jkl!"
  EXPECT_EQ(ReadWords(in, back.Share()), 0);  // two bytes: no whole word
  EXPECT_EQ(RefCount(back.get()), 1);
  FileClose(in);
}

TEST_F(FileIo, PositionSizeAndSeek) {
  FileRec* rec = Make("0123456789", 4);
  EXPECT_EQ(FileSize(rec), 10);
  EXPECT_EQ(FilePosition(rec), 0);
  SeekFile(rec, 7);
  EXPECT_EQ(GetErrCode(), 0);
  EXPECT_EQ(FilePosition(rec), 7);
  EXPECT_EQ(ReadByte(rec), '7');
  // The read moved the pointer to 8, so 2 of the 10 bytes remain, and 0 asks for all of them.
  EXPECT_EQ(ReadLength(rec, 0), 2);
  // A length other than 0 is returned as given, not cut to the 2 bytes that remain.
  EXPECT_EQ(ReadLength(rec, 5), 5);
  SeekFile(rec, 10);
  EXPECT_EQ(AtFileEnd(rec), 1);
  SeekFile(rec, -1);
  EXPECT_EQ(GetErrCode(), kErrBadPosition);
  CloseFile(rec);
  SeekFile(rec, 0);
  EXPECT_EQ(GetErrCode(), kErrBadPosition);
  EXPECT_EQ(FilePosition(rec), -1);
  EXPECT_EQ(FileSize(rec), -1);
  EXPECT_EQ(AtFileEnd(rec), 0);
  // A record made on the stack did not come from an open, and seeking in it gives a different code
  // than seeking in a closed one.
  FileRec outside;
  SeekFile(&outside, 0);
  EXPECT_EQ(GetErrCode(), kErrNotOpen);
}

TEST_F(FileIo, CloseFileResultCodes) {
  FileRec* rec = Make("x");
  EXPECT_EQ(CloseFile(rec), rec);
  EXPECT_EQ(GetErrCode(), 0);
  EXPECT_NE(rec->mode & kModeNoHandle, 0);
  EXPECT_EQ(rec->handle, 0);
  // The second close still returns the record; only the code says there was nothing left to close.
  EXPECT_EQ(CloseFile(rec), rec);
  EXPECT_EQ(GetErrCode(), kClosedAlready);
  // The trailing slash is enough to get a folder record, even with an access word of 0.
  FileRec* folder = OpenPath(S(folder_.path() + "/"), 0);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(CloseFile(folder), folder);
  EXPECT_EQ(GetErrCode(), kClosedFolder);
  SetFileMode(folder, kModeFolder);  // open again for the other tests of this folder
  FileRec outside;
  EXPECT_EQ(CloseFile(&outside), nullptr);
}

const FileRec* forgotten = nullptr;
int32_t uncached = 0;
void Forget(const FileRec* rec) { forgotten = rec; }
void Uncache(int32_t key) { uncached = key; }

TEST_F(FileIo, CloseTellsTheResourceLayers) {
  InstallCloseFileHooks({&Forget, &Uncache});
  forgotten = nullptr;
  uncached = 0;
  FileRec* plain = Make("x", 4);
  CloseFile(plain);
  EXPECT_EQ(forgotten, plain);
  EXPECT_EQ(uncached, 0);
  FileRec* resource = Make("x", 0x18 | 4);
  CloseFile(resource);
  EXPECT_EQ(forgotten, resource);
  // Both closes report the record, but only the one opened with the 0x18 bits also passes a key:
  // its serial shifted into the upper 16 bits.
  EXPECT_EQ(uncached, ShiftLeft(resource->serial, 16));
  // TearDown closes these records once more, so the hooks are taken out before that.
  InstallCloseFileHooks({});
}

TEST_F(FileIo, ClosedStringsAreStillConsumed) {
  // Access 5 refuses writing, so the text goes nowhere, yet its reference still has to be
  // released.
  FileRec* rec = Make("", 5);
  Kept text("not written");
  WriteText(rec, text.Give());
  EXPECT_EQ(text.Count(), 1);
}

}  // namespace
}  // namespace mox
