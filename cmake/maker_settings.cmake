# maker_settings.cmake: checks the build settings DOLMIR_WEB_HOST and DOLMIR_EMAIL and writes
# them into generated/maker_settings.h as C++ string literals.

# Sets `result` to TRUE when `value` is a host name: labels of letters, digits and hyphens, none
# starting or ending with a hyphen, at most 63 characters each and 253 in all, between dots.
function(dolmir_is_host_name value result)
  set(${result} FALSE PARENT_SCOPE)
  string(LENGTH "${value}" length)
  if(length EQUAL 0 OR length GREATER 253 OR NOT value MATCHES "^[A-Za-z0-9.-]+$")
    return()
  endif()
  string(REPLACE "." ";" labels "${value}")
  foreach(label IN LISTS labels)
    string(LENGTH "${label}" length)
    if(length GREATER 63 OR NOT label MATCHES "^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?$")
      return()
    endif()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()

# The web host may carry a port, as in dolmir.example.org:8080.
set(host_ok FALSE)
if(DOLMIR_WEB_HOST MATCHES "^([^:]*)(:([0-9]+))?$")
  set(port "${CMAKE_MATCH_3}")
  dolmir_is_host_name("${CMAKE_MATCH_1}" host_ok)
  if(NOT port STREQUAL "")
    string(LENGTH "${port}" port_digits)
    if(port_digits GREATER 5 OR port EQUAL 0 OR port GREATER 65535)
      set(host_ok FALSE)
    endif()
  endif()
endif()
if(NOT host_ok)
  message(FATAL_ERROR
    "DOLMIR_WEB_HOST is \"${DOLMIR_WEB_HOST}\", which is not a host name. Give labels of "
    "letters, digits and hyphens separated by dots, with an optional :port, for example "
    "-DDOLMIR_WEB_HOST=dolmir.example.org")
endif()

# An e-mail address: a local part of letters, digits and _ + - in dot-separated words, at most
# 64 characters, then @ and a host name. Nothing in it needs escaping in a mailto link.
set(email_ok FALSE)
if(DOLMIR_EMAIL MATCHES "^([A-Za-z0-9_+-]+(\\.[A-Za-z0-9_+-]+)*)@(.*)$")
  string(LENGTH "${CMAKE_MATCH_1}" local_length)
  dolmir_is_host_name("${CMAKE_MATCH_3}" email_ok)
  if(local_length GREATER 64)
    set(email_ok FALSE)
  endif()
endif()
if(NOT email_ok)
  message(FATAL_ERROR
    "DOLMIR_EMAIL is \"${DOLMIR_EMAIL}\", which is not an e-mail address. Give local@host, "
    "with letters, digits, dots and _ + - before the @ and a host name after it, for example "
    "-DDOLMIR_EMAIL=tarvik@example.org")
endif()

# The values reach the program only through this header, never through the compiler's command
# line; the escapes keep them literal even if the checks above were ever loosened.
function(dolmir_cxx_literal value result)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${result} "\"${value}\"" PARENT_SCOPE)
endfunction()
dolmir_cxx_literal("${DOLMIR_WEB_HOST}" DOLMIR_WEB_HOST_LITERAL)
dolmir_cxx_literal("${DOLMIR_EMAIL}" DOLMIR_EMAIL_LITERAL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../src/shell/maker_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/maker_settings.h @ONLY)
