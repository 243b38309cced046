# Renders the window on the demo league into OUTPUT, as gaffer --screenshot
# does, for the metainfo's screenshot.
#   cmake -DGAFFER=... -DGAFFER_CLI=... -DOUTPUT=....png -DWORK_DIR=... -P screenshot.cmake
include("${CMAKE_CURRENT_LIST_DIR}/build_env.cmake")
set(demo "${WORK_DIR}/demo")
execute_process(COMMAND "${GAFFER_CLI}" demo --force "${demo}" OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GAFFER}" --screenshot "${OUTPUT}" "${demo}/EDIT.bin"
                        "${demo}/ML_DEMO.bin"
                WORKING_DIRECTORY "${WORK_DIR}" COMMAND_ERROR_IS_FATAL ANY)
