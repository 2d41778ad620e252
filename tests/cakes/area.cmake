# The station base's tests reach the host application through the photo dialog, as the kit's
# dialog tests do.
include(${CMAKE_CURRENT_LIST_DIR}/../kit/area.cmake)
