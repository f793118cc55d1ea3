# Sourced by the scripts that run programs of the asan build: a leak or any undefined behaviour
# fails the run, with a stack trace.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
