#!/bin/sh
# Runs a test program for ctest. The first program to need Wine's desktop starts it and passes its standard error on to
# it, and ctest would wait for that pipe to close. So the test programs write everything to their standard output.
exec wine64 "$@" 2>/dev/null
