# The bench's save cases on a book of fewer goods than they type: each case
# runs to its end, a document short of a good reported as refused, and the
# bench exits 0. Run by ctest with LARGEBOOK, BENCH and BOOK set.
file(REMOVE ${BOOK})
execute_process(COMMAND ${LARGEBOOK} ${BOOK} --documents 200 --years 1 --items 320 --parties 20 --lines 3
                RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the small book was not made: ${made}")
endif()
execute_process(COMMAND ${BENCH} ${BOOK} save RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE ${BOOK})
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the bench stopped (${ran}):\n${out}")
endif()
foreach(expected "production voucher: checks and save.*refused: " "journal voucher: checks and save.*saved No. ")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "no line matching '${expected}':\n${out}")
  endif()
endforeach()
