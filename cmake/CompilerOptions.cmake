# Warnings and sanitizers shared by every target of the project.
add_library(ironcourse_options INTERFACE)
target_compile_options(ironcourse_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2 -Wmissing-declarations)
if(IRONCOURSE_WERROR)
  target_compile_options(ironcourse_options INTERFACE -Werror)
endif()

if(IRONCOURSE_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(ironcourse_options INTERFACE -O1)
  target_compile_options(ironcourse_options INTERFACE ${sanitizers})
  target_link_options(ironcourse_options INTERFACE ${sanitizers})
endif()

# The fuzz targets (docs/reliability.md): the libraries are instrumented for libFuzzer's coverage
# (ironcourse_fuzz_coverage), and only the fuzz executables link libFuzzer itself, so every other
# program keeps its own main. Clang 14 cannot put the function sanitizer's prologue beside the
# coverage counters of a coroutine ("Cannot represent a difference across sections"), so the
# instrumented libraries go without that one check; the rest of UBSan stays.
add_library(ironcourse_fuzz_coverage INTERFACE)
if(IRONCOURSE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "IRONCOURSE_FUZZ needs Clang (libFuzzer)")
  endif()
  target_compile_options(ironcourse_fuzz_coverage INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
  target_link_options(ironcourse_fuzz_coverage INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Links a library whole, so the type registrations of its data-only classes are kept. Executables
# link the game library this way; it links the engine library the same way.
function(ironcourse_link_whole target library)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()
