# Checks that PROGRAM was built with the hardening of cmake/hardening.cmake:
# a position-independent executable, read-only relocations bound at start
# and the stack protector. (_FORTIFY_SOURCE leaves no trace to check: no
# call in the program has a buffer size the compiler knows, so none becomes
# a checked __*_chk call.)
find_program(readelf readelf)
if(NOT readelf)
  message(FATAL_ERROR "readelf is missing (Debian package binutils, from build-essential)")
endif()
execute_process(COMMAND ${readelf} --wide --file-header --program-headers --dynamic --dyn-syms
                        ${PROGRAM}
                OUTPUT_VARIABLE elf RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${PROGRAM}: ${result}")
endif()

set(missing "")
foreach(check
    "position-independent executable|Type: +DYN"
    "read-only relocations|GNU_RELRO"
    "immediate binding|\\(FLAGS\\) +BIND_NOW|\\(FLAGS_1\\) +Flags: [^\n]*NOW"
    "stack protector|__stack_chk_fail")
  string(REPLACE "|" ";" check "${check}")
  list(POP_FRONT check what)
  list(JOIN check "|" pattern)
  if(NOT elf MATCHES "${pattern}")
    string(APPEND missing " ${what};")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${PROGRAM} lacks:${missing}")
endif()
