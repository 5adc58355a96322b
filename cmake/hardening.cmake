# Hardening in every build type, as Debian builds its own packages: stack
# protector and stack clash protection, control-flow protection,
# position-independent executables, read-only relocations bound at start,
# and checked C library calls where the code is optimised.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "QM820_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

# _FORTIFY_SOURCE needs optimisation, so Debug builds go without. A level
# given in CMAKE_CXX_FLAGS is kept, and sanitizer builds go without: their
# own checks of those calls are the closer ones.
if(NOT QM820_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE|-fsanitize")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
