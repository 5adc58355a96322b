# The help document: the HTML pages of resources/help compiled into
# Help/QM820_VEriz_ENG.chm beside the program, where the help button opens it.
find_program(CHMCMD chmcmd REQUIRED) # Debian: fp-utils

set(QM820_HELP_SOURCE ${CMAKE_SOURCE_DIR}/resources/help)
set(QM820_HELP_STAGE ${CMAKE_BINARY_DIR}/help-pages)
set(QM820_HELP_FILE ${CMAKE_BINARY_DIR}/Help/QM820_VEriz_ENG.chm)
file(GLOB QM820_HELP_PAGES CONFIGURE_DEPENDS ${QM820_HELP_SOURCE}/*)
file(MAKE_DIRECTORY ${QM820_HELP_STAGE} ${CMAKE_BINARY_DIR}/Help)

# The compiler writes next to its project file, so it works on a copy.
add_custom_command(
  OUTPUT ${QM820_HELP_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QM820_HELP_SOURCE} ${QM820_HELP_STAGE}
  COMMAND ${CHMCMD} --verbosity 0 qm820_veriz.hhp
  COMMAND ${CMAKE_COMMAND} -E copy QM820_VEriz_ENG.chm ${QM820_HELP_FILE}
  WORKING_DIRECTORY ${QM820_HELP_STAGE}
  DEPENDS ${QM820_HELP_PAGES}
  COMMENT "Compiling the help document"
  VERBATIM)
add_custom_target(help_document ALL DEPENDS ${QM820_HELP_FILE})

if(TARGET test_help_document)
  target_compile_definitions(test_help_document PRIVATE
    QM820_HELP_FILE="${QM820_HELP_FILE}" QM820_HELP_PROJECT="${QM820_HELP_SOURCE}/qm820_veriz.hhp")
  add_dependencies(test_help_document help_document)
endif()
