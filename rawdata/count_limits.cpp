/*
 * Builds the text that refuses a typed count outside its limit, and adds the degree-of-freedom
 * reason only when the limit is the node limit.
 */
#include "rawdata/count_limits.h"

namespace korvel {

std::string countOutsideReason(std::string_view text, CountLimit limit) {
    std::string why = "“" + std::string(text) + "”不是 " + std::to_string(limit.least) + "～" +
                      std::to_string(limit.most) + " 之间的整数";
    if (limit.most == kMaxNodes) why += "（每个结点有 3 个自由度，自由度总数不能超过 32767）";
    return why;
}

}  // namespace korvel
