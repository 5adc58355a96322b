# Installs the record file type MIME_XML, with the shared MIME database's
# own types, into a database of its own under WORK and asks GIO for the type
# of each case: a file below SOURCE_DIR, the name it is copied to, and the
# type it must have.
set(records application/x-qm820-records)
set(cases
  # a record file: the first line's number has one digit, or six
  "examples/example_day.DAT|example_day.DAT|${records}"
  "tests/fixtures/mime/numbered_from_123456.dat|numbered_from_123456.dat|${records}"
  # *.qm8 is claimed by name, whatever the first line
  "tests/fixtures/title_heading.DAT|title_heading.QM8|${records}"
  # a numbered TAB-separated table without dates is another kind of *.dat
  "tests/fixtures/mime/numbered_table.dat|numbered_table.dat|text/plain")

foreach(tool update-mime-database gio)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message(FATAL_ERROR "${tool} is missing (Debian packages shared-mime-info and "
                        "libglib2.0-bin; scripts/install-deps.sh installs them)")
  endif()
endforeach()
set(shared_types /usr/share/mime/packages/freedesktop.org.xml)
if(NOT EXISTS ${shared_types})
  message(FATAL_ERROR "${shared_types} is missing (Debian package shared-mime-info)")
endif()

file(REMOVE_RECURSE ${WORK})
file(COPY ${shared_types} ${MIME_XML} DESTINATION ${WORK}/data/mime/packages)
file(MAKE_DIRECTORY ${WORK}/files ${WORK}/no-data-dirs)
# No fsync of every file written: the database is thrown away afterwards.
set(ENV{PKGSYSTEM_ENABLE_FSYNC} 0)
execute_process(COMMAND ${update-mime-database_path} ${WORK}/data/mime
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database failed (${result}): ${errors}")
endif()

# Only this database: no type installed on the machine (an older copy of
# this one, say) takes part.
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_DATA_DIRS} ${WORK}/no-data-dirs)
set(ENV{GIO_USE_VFS} local)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 source)
  list(GET case 1 name)
  list(GET case 2 expected)
  configure_file(${SOURCE_DIR}/${source} ${WORK}/files/${name} COPYONLY)
  execute_process(COMMAND ${gio_path} info -a standard::content-type ${WORK}/files/${name}
                  OUTPUT_VARIABLE info ERROR_VARIABLE errors RESULT_VARIABLE result)
  string(REGEX MATCH "standard::content-type: ([^\n]*)" found "${info}")
  set(type "${CMAKE_MATCH_1}")
  if(NOT result EQUAL 0 OR NOT type STREQUAL expected)
    string(APPEND failures "\n  ${name}: ${type} (expected ${expected}) ${errors}")
  else()
    message(STATUS "${name}: ${type}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "wrong types:${failures}")
endif()
