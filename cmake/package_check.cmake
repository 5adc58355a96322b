# Makes the Debian package of the build in BUILD_DIR into WORK with CPACK
# and checks it: lintian reports no error and no warning, and the top entry
# of its change log names the package's version (lintian does not compare
# them).
foreach(tool lintian dpkg-deb gzip)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message(FATAL_ERROR "${tool} is missing (scripts/install-deps.sh installs it)")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB package ${WORK}/*.deb)
if(NOT result EQUAL 0 OR NOT package)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()

execute_process(COMMAND ${lintian_path} --fail-on error,warning --info ${package}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
message(STATUS "lintian ${package}:\n${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings (${result}) ${errors}")
endif()

execute_process(COMMAND ${dpkg-deb_path} --field ${package} Package Version
                OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "Package: ([^\n]+)\nVersion: ([^\n]+)" fields "${fields}")
set(name ${CMAKE_MATCH_1})
set(version ${CMAKE_MATCH_2})
execute_process(COMMAND ${dpkg-deb_path} --extract ${package} ${WORK}/contents
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${gzip_path} -dc ${WORK}/contents/usr/share/doc/${name}/changelog.Debian.gz
                OUTPUT_VARIABLE changelog COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "^[^\n]*" top "${changelog}")
if(NOT top MATCHES "^${name} \\(${version}\\) ")
  message(FATAL_ERROR "the change log's top entry \"${top}\" is not for ${name} ${version}")
endif()
