// The window tests start SDL, whose system libraries (X11, D-Bus, audio drivers) keep allocations for
// the life of the process; the leak checker would report those as ours. Address and undefined-behaviour
// checks stay on.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
