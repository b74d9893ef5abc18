// FormDateTime: dates, times, truth values, hexadecimal and the smart number form.
#include "runtime/format/form_date_time.h"

#include "runtime/objects/ch4_codes.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/format/str_date.h"

namespace mox {
namespace {
// Turns a value into text by a format code. Form empties this thread's PstrBuf and picks one
// branch, and the helpers append their pieces to that buffer in reading order. FormDateTimeInPstr
// runs this under CatchAll and leaves the text there; FormDateTime copies it into a string. The
// buffer's text lasts only until the next formatting on the same thread.
constexpr int32_t kThisModule = kModRuntime;

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void Text(const char* text) {
  while (*text != 0) AppChar(PstrBuf(), *text++);
}

// Needs n in 0..99: 7 gives "07", while 100 would give a character past '9' first.
void TwoDigits(int32_t n) {
  AppChar(PstrBuf(), '0' + n / 10);
  AppChar(PstrBuf(), '0' + n % 10);
}

// yyyy Mon d
void Date(int32_t v) {
  int32_t month_day = Secs2MonDay(v);
  AppNum(PstrBuf(), Secs2Year(v) + 2000);
  AppChar(PstrBuf(), ' ');
  // The word holds the month from 0 above six bits of day from 0: 132 is 2 * 64 + 4, which gives
  // "Mar" and day 5.
  Text(kMonthNames[month_day >> 6]);
  AppChar(PstrBuf(), ' ');
  AppNum(PstrBuf(), (month_day & 63) + 1);
}

// mm:ss
void MinutesSeconds(int32_t v) {
  TwoDigits(MinuteOf(v));
  AppChar(PstrBuf(), ':');
  TwoDigits(SecondOf(v));
}

// h:mm:ss
void Time(int32_t v) {
  AppNum(PstrBuf(), HourOf(v));
  AppChar(PstrBuf(), ':');
  MinutesSeconds(v);
}

// The code's characters from the high byte down, as AppCh4 writes them.
void Code(int32_t code) { AppCh4(PstrBuf(), code); }

bool Printable(int32_t code) { return IsCh4Code(code) != 0; }

// The smart form: the first rule that fits.
void Smart(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  if (v == 0) {
    AppChar(PstrBuf(), '0');
  } else if (u == 0x80000000u) {
    Text("`0");
  } else if (((u + 512) & 0xFFFFE000u) == 0) {  // -512 .. 7679
    // Adding 512 moves the range onto 0..8191, so one mask tests both ends: 7679 becomes 8191 and
    // passes, 7680 becomes 8192 and fails.
    AppNum(PstrBuf(), v);
  } else if (((u + 0x01000100u) & 0xFC00FC00u) == 0) {  // both halves in -256 .. 767
    AppNum(PstrBuf(), v >> 16);
    AppChar(PstrBuf(), ',');
    // The cast brings back the low half's sign: 0x0005FFFF gives "5,-1".
    AppNum(PstrBuf(), static_cast<int16_t>(u & 0xFFFF));
  } else if (v < 0 && Printable(v & 0x7FFFFFFF)) {
    // The backquote stands for the top bit, which is taken off before the rest is written as a
    // code.
    AppChar(PstrBuf(), '`');
    Code(v & 0x7FFFFFFF);
    AppChar(PstrBuf(), '\'');
  } else if (v < 0 && Printable(WrapNeg(v))) {
    AppChar(PstrBuf(), '-');
    Code(WrapNeg(v));
    AppChar(PstrBuf(), '\'');
  } else if (v < 0 && u <= 0x800003E7u) {  // the top bit and 1..999
    // 0x80000005 gives "`5".
    AppChar(PstrBuf(), '`');
    AppNum(PstrBuf(), static_cast<int32_t>(u - 0x80000000u));
  } else if (v < 0 && v > -1000) {
    // Only -999 .. -513 get here, since -512 and up were taken by the decimal rule above.
    AppNum(PstrBuf(), v);
  } else if (v >= 0 && Printable(v)) {
    AppChar(PstrBuf(), '\'');
    Code(v);
    AppChar(PstrBuf(), '\'');
  } else {
    AppHex(PstrBuf(), v, 8);
  }
}

void Form(int32_t value, int32_t format) {
  PstrClear(PstrBuf());
  auto f = static_cast<uint32_t>(format);
  if (f >= 0x80000000u && f <= 0x8000FFFFu) {
    // This range must be tested before the sign, because its values are negative and would
    // otherwise be formatted as dates.
    AppHex(PstrBuf(), value, format & 15);  // AppHex clamps to 1..8 digits
  } else if (format == kFormBool) {
    // 'Bool' and 'Form' are positive numbers, so without their own tests they would fall through
    // to mm:ss.
    Text(value == 0 ? "false" : "true");
  } else if (format == kFormSmart) {
    Smart(value);
  } else if (format < 0) {
    Date(value);
  } else if (format == 0) {
    Date(value);
    Text(", ");
    Time(value);
  } else if (format == 1) {
    Time(value);
  } else {
    MinutesSeconds(value);
  }
}

}  // namespace

bool FormDateTimeInPstr(int32_t value, int32_t format) {
  Checkpoints cp("FormDateTime", MOX_HERE);
  // A failure midway can leave part of the text in PstrBuf, so a caller that goes on to use the
  // buffer must clear it on false.
  return CatchAll([&] {
    Form(value, format);
    return true;
  });
}

Ref<Str> FormDateTime(int32_t value, int32_t format) {
  if (!FormDateTimeInPstr(value, format)) return nullptr;
  return PstrToStr(PstrBuf());
}

}  // namespace mox
