# Copies wreport's master tables of version 25 into BUFR_TABLE_DIR, under the names by which Veyra
# looks for them: table_b_bufr and table_d_bufr.
include_guard(GLOBAL)

find_path(WREPORT_TABLE_DIR B0000000000000025000.txt
    HINTS ${Wreport_PREFIX} PATH_SUFFIXES share/wreport REQUIRED)

set(BUFR_TABLE_DIR ${PROJECT_BINARY_DIR}/bufr)
configure_file(${WREPORT_TABLE_DIR}/B0000000000000025000.txt ${BUFR_TABLE_DIR}/table_b_bufr COPYONLY)
configure_file(${WREPORT_TABLE_DIR}/D0000000000000025000.txt ${BUFR_TABLE_DIR}/table_d_bufr COPYONLY)
