// The sanitizers' run-time settings, compiled into every program of a
// sanitized build: the tests, the fuzz targets and grix run by hand all get
// them without an environment variable. ASAN_OPTIONS and UBSAN_OPTIONS are
// read after these and add to them or override them.
extern "C" const char* __asan_default_options();
extern "C" const char* __ubsan_default_options();

// Leaks are reported, and a refused allocation must come back as null
// (status 11), not abort.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1:allocator_may_return_null=1:strict_string_checks=1:"
           "check_initialization_order=1";
}

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
