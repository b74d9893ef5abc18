// The words of a window or widget record as the state dumps show them.
#include "window/windows/record_words.h"

#include "window/widgets/widget_classes.h"

namespace mox {

// Flattens records into vectors of 32-bit words. RecordWords writes the twenty words shared by all
// records first, then tests the class and appends that class's own fields; EventWords lists an
// event's fields in one step. A word is known only by its position, so reordering a list changes
// the dump format. Neither method tests its pointer for null before reading through it.
std::vector<int32_t> RecordWords(const Widgit* r) {
  std::vector<int32_t> words{static_cast<int32_t>(r->origin), static_cast<int32_t>(r->word1),
                             static_cast<int32_t>(r->nwords), r->word0, AddressWord(r->class_block),
                             r->top, r->left, r->bottom, r->right, r->kind, r->id, r->flags,
                             AddressWord(r->next_sibling), AddressWord(r->parent), AddressWord(r->first_child),
                             AddressWord(r->window), r->colour_word, AddressWord(r->text), r->drop_target,
                             r->handle};
  // The class test must come before the cast, because the added fields exist only in that class. A
  // window adds nine words to the twenty and ends at 29.
  if (IsA(r, &kWindInfoBlock)) {
    const auto* w = static_cast<const WindInfo*>(r);
    words.insert(words.end(), {w->owner_code, w->widget_counter, AddressWord(w->document), w->prop18,
                               w->destroy_due, w->manager_word, w->busy, w->saved_position,
                               AddressWord(w->callback)});
  } else if (IsA(r, &kDialBlock)) {
    const auto* d = static_cast<const Dial*>(r);
    words.insert(words.end(), {d->position, d->minimum, d->maximum, d->page_step, d->word21, d->word22});
  } else if (IsA(r, &kTextyBlock)) {
    words.push_back(static_cast<const Texty*>(r)->word17);
  }
  return words;
}

std::vector<int32_t> EventWords(const Event* e) {
  return {e->what, e->value, e->data1, e->data2, AddressWord(e->sender), AddressWord(e->next), e->state};
}

}  // namespace mox
