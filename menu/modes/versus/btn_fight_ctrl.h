#pragma once
// The Fight button's two looks: static (not pressable yet) and lit.
#include "engine/core/world.h"

class BtnFightCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> btnImg;          // the static look
    ae::Ref<ae::GameObject> btnSkeletonObj;  // the lit look

    void Active() {
        if (btnImg) btnImg->SetActive(false);
        if (btnSkeletonObj) btnSkeletonObj->SetActive(true);
    }
    void Deactive() {
        if (btnImg) btnImg->SetActive(true);
        if (btnSkeletonObj) btnSkeletonObj->SetActive(false);
    }
};
