#pragma once
// The quick add bar's category sheet: a drag handle, "Select Category", then "No category"
// and one tile per category. A tile closes the sheet with its key ("" for no category).

#include "models/categories_model.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace brevola {

class QuickAddCategorySheet : public QWidget {
    Q_OBJECT
public:
    QuickAddCategorySheet(QList<CategoriesModel> categories, std::optional<QString> current,
                          QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brevola
