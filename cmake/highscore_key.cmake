# The highscore file's scramble key is a build setting. Only lower-case letters
# keep every scrambled byte in 129..248, never a blank, a comma, a quote or a line
# end; an empty key would divide by zero. Anything else stops the configure.
function(niblo_check_highscore_key key)
  if(NOT key MATCHES "^[a-z]+$")
    message(FATAL_ERROR "NIBLO_HIGHSCORE_KEY must be one or more lower-case letters a to z, "
                        "nothing else keeps the highscore file readable; it is \"${key}\"")
  endif()
endfunction()

# Run as a script (cmake -DKEY=... -P highscore_key.cmake) it checks KEY alone.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  niblo_check_highscore_key("${KEY}")
endif()
