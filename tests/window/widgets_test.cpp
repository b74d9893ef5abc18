/*
 * Exercises widget records in a headless window: making them by kind, linking them into the
 * window's tree, changing flags, drawing and tearing down. Apart from the kind-table test, each
 * test makes a window with Window() and adds widgets with InitWidgit, which sets the record, id
 * and tree links and, for control kinds, a native control read back through host::ControlOf.
 * Creation is called directly on the GUI thread, while drawing is requested from a worker process
 * as the GUI thread dispatches. Widgets still in a window's tree are deleted by the fixture's
 * TearDown, so a test deletes by hand only a record that left the tree or never joined it.
 */
#include "window/widgets/widgets.h"

#include <gtest/gtest.h>

#include "host/display/controls.h"
#include "runtime/objects/ch4_codes.h"
#include "runtime/text/str_codes.h"
#include "runtime/platform/do_win_event.h"
#include "window/requests/requests.h"
#include "window/events/senders.h"
#include "window/windows/stack_rect.h"
#include "window/widgets/widget_classes.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

class Widgets : public testing::WidgetsTest {
 protected:
  // The bounds are top, left, bottom, right, so the client area is 200 high (300 - 100) and 300
  // wide (400 - 100); the test of a widget without bounds relies on both numbers.
  WindInfo* Window() {
    StackRect bounds(100, 100, 300, 400);
    WindInfo* w = NewWindowReq(FourCC("Wind"), &bounds, S("widgets"));
    EXPECT_NE(w, nullptr);
    return w;
  }
};

TEST_F(Widgets, TheKindTableGivesEachKindItsRecordSize) {
  const struct {
    const char* kind;
    int32_t words;
  } cases[] = {{"Brdr", 17}, {"Butn", 18}, {"Text", 18}, {"Tcan", 19}, {"EdLn", 20}, {"Menu", 20}, {"PrgB", 23},
               {"ScrV", 23}, {"DocX", 26}, {"Imag", 31}, {"TxtD", 36}, {"PopM", 0},  {"Comb", 0},  {"Wind", 0}};
  // A 0 here does not mean that InitWidgit refuses the kind: the next test makes a "Comb" of 18
  // words and a "PopM" of 20.
  for (const auto& c : cases) EXPECT_EQ(WidgetKind(TextToCode(c.kind)), c.words) << c.kind;
}

TEST_F(Widgets, EachKindGetsItsRecordAndNativeControl) {
  WindInfo* w = Window();
  const struct {
    const char* kind;
    int32_t words;
    host::ControlKind control;
  } cases[] = {
      {"Butn", 18, host::ControlKind::kPushButton},      {"CkBx", 18, host::ControlKind::kCheckBox},
      {"Comb", 18, host::ControlKind::kComboBox},        {"EdLn", 20, host::ControlKind::kEdit},
      {"Fram", 18, host::ControlKind::kGroupBox},        {"Labl", 18, host::ControlKind::kLabel},
      {"PopM", 20, host::ControlKind::kDropDownList},    {"PrgB", 23, host::ControlKind::kOwnerDrawnButton},
      {"RadB", 18, host::ControlKind::kAutoRadioButton},
  };
  for (const auto& c : cases) {
    // Top, left, bottom, right again, while host::Rect has left, top, right, bottom: 5, 6, 25, 86
    // must read back as 6, 5, 86, 25.
    StackRect bounds(5, 6, 25, 86);
    Ref<Widgit> widget = InitWidgit(w, TextToCode(c.kind), &bounds, S("text"), nullptr);
    ASSERT_TRUE(widget) << c.kind;
    EXPECT_EQ(static_cast<int32_t>(widget->nwords), c.words) << c.kind;
    EXPECT_EQ(widget->kind, TextToCode(c.kind));
    EXPECT_EQ(widget->window, w);
    EXPECT_EQ(w->first_child, widget.get()) << "in front of its siblings";
    EXPECT_EQ(widget->id, w->widget_counter);
    auto info = host::ControlOf(widget->handle);
    ASSERT_TRUE(info) << c.kind;
    EXPECT_EQ(info->kind, c.control) << c.kind;
    EXPECT_EQ(info->text, "text");
    EXPECT_EQ(info->rect, (host::Rect{6, 5, 86, 25}));
    // The native control keeps only the low 16 bits of the id, its last two characters: "0009"
    // becomes "09", 0x3039.
    EXPECT_EQ(info->id, widget->id & 0xFFFF);
  }
  // Nine widgets were made and each took the next id, so the counter has gone from "0000" to
  // "0009".
  EXPECT_EQ(w->widget_counter, FourCC("0009"));
  // An unknown kind gives null before an id is used up, so the counter stays where it was.
  EXPECT_FALSE(InitWidgit(w, FourCC("Xyzw"), nullptr, S("none"), nullptr));
  EXPECT_EQ(w->widget_counter, FourCC("0009"));
}

TEST_F(Widgets, ContentsTakeTheirIdFromTheirKindAndKeepNoText) {
  WindInfo* w = Window();
  // A counter that is already under way shows that the image's id ignores it; the counter is then
  // overwritten with that id.
  w->widget_counter = FourCC("0012");
  Ref<Widgit> image = InitWidgit(w, FourCC("Imag"), nullptr, S("dropped"), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->id, IncCh4(FourCC("Imag")));
  EXPECT_EQ(w->widget_counter, image->id);
  EXPECT_EQ(image->text, nullptr);
  EXPECT_EQ(image->handle, 0);
  EXPECT_EQ(static_cast<int32_t>(image->nwords), 17);  // a plain widget: document windows make their own
  // Without bounds a widget covers the client area.
  EXPECT_EQ(image->top, 0);
  EXPECT_EQ(image->left, 0);
  EXPECT_EQ(image->bottom, 200);
  EXPECT_EQ(image->right, 300);
}

TEST_F(Widgets, ChildrenAreWalkedNewestFirstAndFound) {
  WindInfo* w = Window();
  Ref<Widgit> frame = InitWidgit(w, FourCC("Fram"), nullptr, S("frame"), nullptr);
  // With no window given, the new widget takes the window of its parent; with neither, as in the
  // last InitWidgit call of this test, the result is null.
  Ref<Widgit> a = InitWidgit(nullptr, FourCC("Butn"), nullptr, S("a"), frame.get());  // the parent's window
  Ref<Widgit> b = InitWidgit(nullptr, FourCC("Butn"), nullptr, S("b"), frame.get());
  Ref<Widgit> c = InitWidgit(nullptr, FourCC("Butn"), nullptr, S("c"), frame.get());
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->window, w);
  EXPECT_EQ(a->parent, frame.get());
  EXPECT_EQ(FirstWidget(w).get(), frame.get());
  EXPECT_EQ(FirstChildWgt(frame.get()).get(), c.get());
  // The walk goes down to the first child, then along the siblings. Each new child is put in
  // front, so the order is frame, c, b, a, then null.
  EXPECT_EQ(WgtTreeNext(frame.get()), c.get());
  EXPECT_EQ(WgtTreeNext(c.get()), b.get());
  EXPECT_EQ(WgtTreeNext(b.get()), a.get());
  EXPECT_EQ(WgtTreeNext(a.get()), nullptr);
  EXPECT_EQ(WgtFromID(w, b->id), b.get());
  EXPECT_EQ(WgtFromID(w, FourCC("none")), nullptr);
  EXPECT_FALSE(InitWidgit(nullptr, FourCC("Butn"), nullptr, S("x"), nullptr));
  EXPECT_EQ(FirstWidget(nullptr).get(), nullptr);
}

TEST_F(Widgets, FlagWords) {
  WindInfo* w = Window();
  Ref<Widgit> b = InitWidgit(w, FourCC("Butn"), nullptr, S("b"), nullptr);
  b->flags = 0x0F;
  // The second argument holds the bits to set, the third the bits to clear, and the old word is
  // returned: 0x0F without 0x3 is 0x0C, and with 0x100 it is 0x10C. Two zeros therefore just read
  // the word.
  EXPECT_EQ(SetWgtFlags(b.get(), 0x100, 0x3), 0x0F);
  EXPECT_EQ(b->flags, 0x10C);
  EXPECT_EQ(SetWgtFlags(b.get(), 0, 0), 0x10C);
  EXPECT_EQ(b->flags, 0x10C);
  EXPECT_EQ(SetWgtFlags(nullptr, 1, 1), 0);
}

// A control request that is refused: the slots emptied, the answer 0.
void Refuse(int32_t, Event* record) {
  // A handler standing in for the real one must empty the slots and give the lock back itself, or
  // TearDown finds kGooLok taken and the slots full. The slots are emptied while the lock is still
  // held.
  TakeGooWidget();
  TakeGooRect();
  ReleaseLock(NamedLock::kGooLok);
  record->value = 0;
}

TEST_F(Widgets, ARefusedControlGivesNullAndLeavesTheWidgetInTheTree) {
  WindInfo* w = Window();
  ASSERT_TRUE(SetGuiRequestHandler(kReqNewControl, &Refuse));
  // Null here does not mean that nothing was made: the record was linked before the control was
  // requested, and it stays in the tree with handle 0.
  EXPECT_FALSE(InitWidgit(w, FourCC("Butn"), nullptr, S("b"), nullptr));
  ASSERT_NE(w->first_child, nullptr);
  EXPECT_EQ(w->first_child->kind, FourCC("Butn"));
  EXPECT_EQ(w->first_child->handle, 0);
}

TEST_F(Widgets, ADrawRequestShowsTheTextAndTheCheckMark) {
  WindInfo* w = Window();
  Ref<Widgit> label = InitWidgit(w, FourCC("Labl"), nullptr, S("old"), nullptr);
  Ref<Widgit> box = InitWidgit(w, FourCC("CkBx"), nullptr, S("box"), nullptr);
  // The text field is a raw pointer that owns a reference, so the old text is adopted and released
  // before the field takes over the new one through Leak().
  Ref<Str>::Adopt(label->text).Reset();
  label->text = S("new").Leak();
  box->flags |= kWgtChecked;
  // Changing the records leaves the native controls as they were until a draw request runs.
  // Share() passes a second reference, so the test can still use its own, and the 0 is returned
  // because OnWorker stores a result.
  testing::OnWorker([&] {
    ReqDraw(label.Share());
    ReqDraw(box.Share());
    return 0;
  });
  EXPECT_EQ(testing::ControlText(label->handle), "new" + std::string(64, ' '));
  EXPECT_TRUE(host::ButtonChecked(box->handle));
}

TEST_F(Widgets, TearingDownReleasesTextsAndContentData) {
  WindInfo* w = Window();
  auto* doc = NewClassObj<FormDoc>();
  doc->kind = FourCC("DocX");
  doc->pix_buf = static_cast<IntArray*>(NewObj(4, kKindWords, 0));
  doc->hot_list = static_cast<IntArray*>(NewObj(4, kKindWords, 0));
  Ref<Widgit> frame = InitWidgit(w, FourCC("Fram"), nullptr, S("frame"), nullptr);
  Ref<Widgit> child = InitWidgit(nullptr, FourCC("Labl"), nullptr, S("child"), frame.get());
  // The document widget is never in the window's tree; this link alone lets the teardown reach the
  // frame as a sibling and the label as the frame's child.
  doc->next_sibling = frame.get();
  WgtDestructo(doc);
  EXPECT_EQ(doc->pix_buf, nullptr);
  EXPECT_EQ(doc->hot_list, nullptr);
  EXPECT_EQ(doc->next_sibling, nullptr);
  EXPECT_EQ(frame->first_child, nullptr);
  EXPECT_EQ(frame->text, nullptr);
  EXPECT_EQ(child->text, nullptr);
  EXPECT_EQ(DocWgtRelease(nullptr), 0);
  Widgit* orphan = child.get();  // no longer in the window's tree
  // The reference is dropped while the record still exists; released after the delete, it would
  // touch freed memory. The frame needs no delete, as the window still points to it.
  child.Reset();
  delete orphan;
  delete doc;
}

}  // namespace
}  // namespace mox
