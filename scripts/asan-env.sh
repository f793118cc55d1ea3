# Sourced by the scripts that run programs of the asan build: a leak or any undefined behaviour
# fails the run, with a stack trace. Programs that draw run with ASAN_OPTIONS_DRAWN: Mesa's GL driver
# leaks at exit from code it has already unloaded, so no suppression can name it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS_DRAWN=detect_leaks=0:abort_on_error=1
