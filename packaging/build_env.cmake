# Included by the build-time scripts that run gaffer or gaffer-cli (-P): the
# programs run without a display and keep every folder they might touch
# (settings, state, backups) inside WORK_DIR, never in the home folder of
# whoever builds. A sanitizer build's leak report would fail the build; the
# test suite is where leaks are looked for.
if(NOT WORK_DIR)
    message(FATAL_ERROR "WORK_DIR is not set")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{XDG_CONFIG_HOME} "${WORK_DIR}/config")
set(ENV{XDG_STATE_HOME} "${WORK_DIR}/state")
set(ENV{XDG_DATA_HOME} "${WORK_DIR}/data")
set(ENV{GAFFER_BACKUP_DIR} "${WORK_DIR}/backups")
set(ENV{ASAN_OPTIONS} detect_leaks=0)
if(EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
endif()
