# Writes OUTPUT.gz, the man page of PROGRAM made by help2man from its --help
# and --version; NAME is the line of its NAME section (else the help's first
# line). With SUBCOMMANDS, a section with every subcommand's help follows.
# INCLUDE is help2man's include file of the sections the help has no place
# for (exit status, environment, files, examples, see also).
#   cmake -DHELP2MAN=... -DPROGRAM=... -DOUTPUT=....1 -DWORK_DIR=... [-DEPOCH=...]
#         [-DNAME=...] [-DSUBCOMMANDS=ON] [-DINCLUDE=....h2m] -P man_page.cmake
include("${CMAKE_CURRENT_LIST_DIR}/build_env.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/cli_help.cmake")

# Text for a no-fill block of roff: backslashes and hyphens escaped, and no
# line read as a request.
function(roff_literal text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(NOT NAME)
    gaffer_cli_help("${PROGRAM}" help)
    string(REGEX MATCH "^[^\n]*" NAME "${help}")
    string(REGEX REPLACE "\\.$" "" NAME "${NAME}")
endif()

set(include_args "")
if(INCLUDE)
    list(APPEND include_args "--include=${INCLUDE}")
endif()
if(SUBCOMMANDS)
    get_filename_component(program_name "${PROGRAM}" NAME)
    gaffer_cli_subcommands("${PROGRAM}" subcommands)
    set(include "[SUBCOMMANDS]\n")
    foreach(sub IN LISTS subcommands)
        gaffer_cli_help("${PROGRAM}" text "${sub}")
        string(STRIP "${text}" text)
        roff_literal("${text}" text)
        string(APPEND include ".SS \"${program_name} ${sub}\"\n.nf\n${text}\n.fi\n")
    endforeach()
    set(include_file "${WORK_DIR}/${program_name}.h2m")
    file(WRITE "${include_file}" "${include}")
    list(APPEND include_args "--include=${include_file}")
endif()

# help2man finds a synopsis only in the GNU form, "Usage: PROGRAM ..." with
# "  or: PROGRAM ..." below; a help that begins "usage:" with its other forms
# aligned below is handed on in that form by a stand-in for the program.
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
set(program "${PROGRAM}")
if(help MATCHES "^usage: ")
    string(REPLACE ";" "\\;" help "${help}")
    string(REPLACE "\n" ";" lines "${help}")
    set(gnu "")
    set(in_usage ON)
    foreach(line IN LISTS lines)
        if(gnu STREQUAL "")
            string(REGEX REPLACE "^usage: " "Usage: " line "${line}")
        elseif(in_usage AND line MATCHES "^       ([^ ].*)")
            set(line "   or: ${CMAKE_MATCH_1}")
        else()
            set(in_usage OFF)
        endif()
        string(APPEND gnu "${line}\n")
    endforeach()
    get_filename_component(name "${PROGRAM}" NAME)
    set(stand_in_dir "${WORK_DIR}/help2man")
    file(WRITE "${stand_in_dir}/${name}.help" "${gnu}")
    file(WRITE "${stand_in_dir}/${name}"
         "#!/bin/sh\n"
         "if [ \"$1\" = --help ]; then exec cat '${stand_in_dir}/${name}.help'; fi\n"
         "exec '${PROGRAM}' \"$@\"\n")
    file(CHMOD "${stand_in_dir}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(program "${stand_in_dir}/${name}")
endif()

execute_process(COMMAND "${HELP2MAN}" --no-info --section=1 "--name=${NAME}" ${include_args}
                        "--output=${OUTPUT}" "${program}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
execute_process(COMMAND gzip -n -9 -f "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${OUTPUT}")
endif()
