// The desktop's system libraries (the X connection's D-Bus, the GL driver) keep a few allocations until the
// process ends; leak reports that lie inside them are theirs, not ours (see tests/lsan-system.supp).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" KD_SOURCE_DIR "/tests/lsan-system.supp";
}
