# While a folder has no sources yet, its library is built from one empty file, so the
# rest of the tree still configures.
function(lotto_sources_or_empty var)
  if(NOT ${var})
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    file(WRITE ${empty} "")
    set(${var} ${empty} PARENT_SCOPE)
  endif()
endfunction()
