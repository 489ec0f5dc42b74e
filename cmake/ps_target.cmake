# ps_target(NAME): our warning, -Werror and sanitizer settings on one of our own targets.
function(ps_target name)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O2 flags `"literal" + std::string` as overlapping memcpy (a known false positive).
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  if(PS_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
  if(PS_SANITIZE)
    target_compile_options(${name} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                           -fno-sanitize-recover=undefined)
    # PUBLIC: whatever links a sanitized library needs the runtime too.
    target_link_options(${name} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
