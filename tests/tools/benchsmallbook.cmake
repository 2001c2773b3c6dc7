# The bench's save cases on a book of fewer goods than they type, none of
# them of a weighted-average cost: each case runs to its end and saves its
# document, typing the book's goods in turn, the bench exits 0, and the book
# then keeps every check (its documents' totals those of their item lines).
# Run by ctest with LARGEBOOK, BENCH, CHECK and BOOK set.
file(REMOVE ${BOOK})
execute_process(COMMAND ${LARGEBOOK} ${BOOK} --documents 200 --years 1 --items 120 --parties 25 --seed 1
                RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the small book was not made: ${made}")
endif()
execute_process(COMMAND ${BENCH} ${BOOK} save RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE out)
execute_process(COMMAND ${CHECK} ${BOOK} RESULT_VARIABLE checked OUTPUT_VARIABLE found ERROR_VARIABLE found)
file(REMOVE ${BOOK})
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the bench stopped (${ran}):\n${out}")
endif()
foreach(expected "the book holds 20 goods of the 31 the cases type: they are typed again in turn"
                 "production voucher: checks and save.*saved No. " "counter sale of 30 lines: checks and save.*saved No. "
                 "bank payment: checks and save.*saved No. " "journal voucher: checks and save.*saved No. ")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "no line matching '${expected}':\n${out}")
  endif()
endforeach()
if(out MATCHES "refused")
  message(FATAL_ERROR "a case's document was refused:\n${out}")
endif()
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the book the bench saved into breaks a check (${checked}):\n${found}")
endif()
