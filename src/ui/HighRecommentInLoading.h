#pragma once
// The loading screen's button to one promoted game's store page.
#include <string>

#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class HighRecommentInLoading : public Component {
public:
    std::string _highlyGamePackageId = "com.ravozi.rally";

    static void DescribeFields(FieldTable& f);
    void OnClickOpenBtn();

protected:
    void Awake() override;
};

}  // namespace rv
