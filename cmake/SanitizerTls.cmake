# Mesa's software GL loads LLVM with dlopen, so LLVM's thread-local variables live in blocks on
# the heap. LeakSanitizer (GCC 12's, on this glibc) tells the bounds of such a block by a guess
# from its address, and for about one heap layout in 256 the guess reads a wrong range and its
# own scan crashes ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error").
# Loaded with every program at start-up, LLVM keeps its thread-locals in the static block, whose
# bounds the scan knows.
find_file(TRESSLY_SWRAST_DRI swrast_dri.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
if(TRESSLY_SWRAST_DRI)
  execute_process(COMMAND readelf -d ${TRESSLY_SWRAST_DRI} OUTPUT_VARIABLE dynamic ERROR_QUIET)
  if(dynamic MATCHES "\\[(libLLVM[^]]*)\\]")
    add_link_options(-Wl,--push-state,--no-as-needed,-l:${CMAKE_MATCH_1},--pop-state)
  endif()
endif()
