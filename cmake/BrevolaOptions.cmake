# One interface target carries the standard, the warnings and the sanitizers for all our code.
add_library(brevola_options INTERFACE)
target_compile_features(brevola_options INTERFACE cxx_std_20)
target_compile_options(brevola_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(BREVOLA_WERROR)
  target_compile_options(brevola_options INTERFACE -Werror)
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  target_compile_definitions(brevola_options INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY
                                                       QT_USE_QSTRINGBUILDER)
endif()
if(BREVOLA_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Qt's containers cast function pointers in ways UBSan's vptr/function checks flag spuriously.
  list(APPEND _san -fno-sanitize=vptr)
  add_compile_options(${_san})
  add_link_options(-fsanitize=address,undefined)
endif()
