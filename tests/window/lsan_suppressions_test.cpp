// For the whole window test program: released event records stay allocated
// (a class object is never freed by a release), a leak kept on purpose: the
// copies of asynchronous sends and the records of delayed events.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:mox::SendProcEvent\nleak:mox::DelayedEvt\n";
}
