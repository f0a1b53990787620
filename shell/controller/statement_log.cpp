// The log's growth, kept out of the way of the statements it records.
#include "shell/controller/statement_log.h"

namespace semicalc {

void Statement_log::record_growing(const Statement_result& result) {
    view_.results.push_back(result);
}

}  // namespace semicalc
