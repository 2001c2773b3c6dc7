# kavri-report-pdf writes a report's print of a small book to a PDF file
# that only its owner may read, and refuses a name the catalogue lacks.
# Run by ctest with LARGEBOOK, REPORTPDF and DIR set.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${LARGEBOOK} ${DIR}/book.sqlite --documents 200 --years 1 --items 320 --parties 20 --lines 3
                RESULT_VARIABLE made OUTPUT_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the small book was not made: ${made}")
endif()
execute_process(COMMAND ${REPORTPDF} DailyJournal ${DIR}/journal.pdf --book ${DIR}/book.sqlite
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the journal was not written (${ran}):\n${out}")
endif()
execute_process(COMMAND stat -c %a ${DIR}/journal.pdf OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mode STREQUAL "600")
  message(FATAL_ERROR "the PDF may be read by others: mode ${mode}")
endif()
execute_process(COMMAND pdftotext ${DIR}/journal.pdf - OUTPUT_VARIABLE text)
if(NOT text MATCHES "Journal Report")
  message(FATAL_ERROR "the PDF holds no journal:\n${text}")
endif()
execute_process(COMMAND ${REPORTPDF} NoSuchReport ${DIR}/none.pdf --book ${DIR}/book.sqlite
                RESULT_VARIABLE refused OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT refused EQUAL 2 OR EXISTS ${DIR}/none.pdf OR NOT out MATCHES "no report named NoSuchReport")
  message(FATAL_ERROR "an unknown report was not refused (${refused}):\n${out}")
endif()
file(REMOVE_RECURSE ${DIR})
