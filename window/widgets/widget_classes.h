// The widget classes built on Widgit (runtime/platform/window_records.h) and
// the system stub class. Each follows the class template of
// runtime/objects/class_registry.h: a constructor that runs its base's and then
// BecomeClass with its word count, code and block; a registration; a typed
// deleter; a factory (NewClassObj<X>()). Fields are the data words in order.
//
//   RectAngle 13 (6) <- Widgit 14 (17) <- Dial 0x4B (23)
//                                      <- FormDoc 0x4C (26) <- BigTextEd 0x4D (36)
//                                                           <- ShoImage 0x4E (31)
//                                      <- Texty 0x4F (18) <- MenuW 0x50 (20)
//                                                         <- IconButn 0x51 (19)
//                                                         <- EditField 0x52 (20)
//   SysK68xs 0x43 (2)
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/files/file_rec.h"
#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"

namespace mox {

constexpr int32_t kSysK68xsCode = 0x43;
constexpr int32_t kDialCode = 0x4B;
constexpr int32_t kFormDocCode = 0x4C;
constexpr int32_t kBigTextEdCode = 0x4D;
constexpr int32_t kShoImageCode = 0x4E;
constexpr int32_t kTextyCode = 0x4F;
constexpr int32_t kMenuWCode = 0x50;
constexpr int32_t kIconButnCode = 0x51;
constexpr int32_t kEditFieldCode = 0x52;

constexpr int32_t kSysK68xsWords = 2;
constexpr int32_t kDialWords = 23;
constexpr int32_t kFormDocWords = 26;
constexpr int32_t kBigTextEdWords = 36;
constexpr int32_t kShoImageWords = 31;
constexpr int32_t kTextyWords = 18;
constexpr int32_t kMenuWWords = 20;
constexpr int32_t kIconButnWords = 19;
constexpr int32_t kEditFieldWords = 20;

extern const ClassBlock kSysK68xsBlock;
extern const ClassBlock kDialBlock;
extern const ClassBlock kFormDocBlock;
extern const ClassBlock kBigTextEdBlock;
extern const ClassBlock kShoImageBlock;
extern const ClassBlock kTextyBlock;
extern const ClassBlock kMenuWBlock;
extern const ClassBlock kIconButnBlock;
extern const ClassBlock kEditFieldBlock;

// A class with one operation of its own that answers 0.
class SysK68xs : public BaseObject {
 public:
  SysK68xs();
  virtual int32_t Stub4(int32_t, int32_t, int32_t, int32_t);  // slot 2: 0
};

// Scroll and progress bars ('ScrV', 'ScrH', 'PrgB').
class Dial : public Widgit {
 public:
  Dial();
  int32_t position = 0;   // 17: a progress bar's value
  int32_t minimum = 0;    // 18
  int32_t maximum = 0;    // 19
  int32_t page_step = 0;  // 20
  int32_t word21 = 0;     // 21
  int32_t word22 = 0;     // 22
};

// The content of a document window: a layout form ('DocX').
class FormDoc : public Widgit {
 public:
  FormDoc();
  ~FormDoc() override;  // releases the pixel buffer and the hot list

  FileRec* res_file = nullptr;    // 17: the resource file of the content (not counted)
  int32_t line_height = 0;        // 18: vertical scroll step in pixels
  int32_t word19 = 0;             // 19
  int32_t word20 = 0;             // 20
  int32_t hot_index = 0;          // 21: word index of the current hot entry, 0 none
  int32_t drawn_height = 0;       // 22
  int32_t drawn_width = 0;        // 23: 0 while not drawn
  IntArray* pix_buf = nullptr;    // 24: owned
  IntArray* hot_list = nullptr;   // 25: owned
};

// A big text ('TxtD').
class BigTextEd : public FormDoc {
 public:
  BigTextEd();
  ~BigTextEd() override;  // releases the line array

  int32_t word26 = 0;  // 26
  int32_t word27 = 0;  // 27
  int32_t word28 = 0;  // 28
  int32_t word29 = 0;  // 29
  int32_t word30 = 0;  // 30
  int32_t word31 = 0;  // 31
  int32_t word32 = 0;  // 32
  int32_t word33 = 0;  // 33
  int32_t word34 = 0;  // 34
  RefArray* lines = nullptr;  // 35: owned; the text's lines
};

// An image ('Imag').
class ShoImage : public FormDoc {
 public:
  ShoImage();
  ~ShoImage() override;  // releases the two pictures

  IntArray* picture = nullptr;   // 26: owned
  IntArray* picture2 = nullptr;  // 27: owned
  int32_t h_step = 0;            // 28: horizontal scroll step in pixels
  int32_t image_origin = 0;      // 29: vertical << 16 | horizontal
  int32_t word30 = 0;            // 30
};

// Native controls with a text: buttons, boxes, labels, frames.
class Texty : public Widgit {
 public:
  Texty();
  int32_t word17 = 0;  // 17
};

// A popup menu of the menu bar ('Menu') or a drop-down list ('PopM').
class MenuW : public Texty {
 public:
  MenuW();
  ~MenuW() override;  // releases word 19

  int32_t word18 = 0;                // 18
  ObjectHeader* word19 = nullptr;    // 19: owned
};

// An icon button ('Icon', 'Tcan').
class IconButn : public Texty {
 public:
  IconButn();
  int32_t icon = 0;  // 18
};

// An edit line ('EdLn').
class EditField : public Texty {
 public:
  EditField();
  int32_t word18 = 0;  // 18
  int32_t word19 = 0;  // 19
};

}  // namespace mox
