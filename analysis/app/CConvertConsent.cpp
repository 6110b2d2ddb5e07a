/*
 * Records consent by attaching an invisible view to the document, so that asking for it later is a
 * search for that type among the document's views. The marks themselves are owned by a static list
 * here. A closed project merely detaches its mark, which stays in the list until the next Give.
 */
#include "analysis/app/CConvertConsent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "analysis/model/CVantoraDoc.h"
#include "platform/framework/CView.h"

namespace {

// A view that shows nothing; a closed project detaches it.
class CConsentMark : public CView {};

std::vector<std::unique_ptr<CConsentMark>>& marks()
{
    static std::vector<std::unique_ptr<CConsentMark>> s_marks;
    return s_marks;
}

void dropDetached()
{
    auto& all = marks();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& m) { return m->GetDocument() == nullptr; }),
              all.end());
}

} // namespace

bool CConvertConsent::IsGiven(const CVantoraDoc& doc)
{
    const QList<CView*>& views = doc.GetViews();
    return std::any_of(views.begin(), views.end(), [](CView* v) { return dynamic_cast<CConsentMark*>(v) != nullptr; });
}

void CConvertConsent::Give(CVantoraDoc& doc)
{
    // Clears the marks of closed projects, so the list does not grow with every project opened and
    // closed.
    dropDetached();
    if (IsGiven(doc))
        return;
    auto mark = std::make_unique<CConsentMark>();
    doc.AddView(mark.get());
    marks().push_back(std::move(mark));
}
