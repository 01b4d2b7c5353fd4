#pragma once

#include "DownloadStatus.h"

#include <QAbstractTableModel>
#include <string>
#include <unordered_map>
#include <vector>

/// The rows of the file grabber's list: one per URL, with its file type and status. Two URLs that
/// differ only in the letter case of their scheme and host are one file (UrlIdentity), and the
/// list holds each file once; a row is found by its URL through an index, never by a search.
class CLinkListModel : public QAbstractTableModel
{
public:
    enum Column
    {
        FileTypeColumn,
        StatusColumn,
        UrlColumn,
        ColumnCount,
    };

    explicit CLinkListModel(QObject* parent = nullptr);

    /// Appends a "Pending" row for each URL the list does not hold yet, in order; returns the
    /// number of rows added (they are the last rows).
    int AddUrls(const std::vector<std::string>& urls);
    /// Removes the rows (any order, each once).
    void RemoveRowsAt(std::vector<int> rows);

    const std::string& GetUrl(int row) const { return m_rows[static_cast<std::size_t>(row)].url; }
    kvr::filegrabber::DownloadStatus GetStatus(int row) const
    {
        return m_rows[static_cast<std::size_t>(row)].status;
    }
    const std::string& GetFileType(int row) const { return m_rows[static_cast<std::size_t>(row)].fileType; }
    /// The URLs of all rows, in list order.
    std::vector<std::string> GetUrls() const;

    /// Sets the status of the row of that URL; false when the list has no such row (it was
    /// deleted meanwhile).
    bool SetStatus(const std::string& url, kvr::filegrabber::DownloadStatus status,
                   const kvr::filegrabber::DownloadProgress& progress = {});

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Sorts by "File Type" then "URL", by "Status" then "URL", or by "URL", letter case ignored;
    /// rows equal in every key keep their order. Selections and other persistent indexes follow
    /// their rows.
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Row
    {
        std::string url;
        std::string fileType;
        kvr::filegrabber::DownloadStatus status = kvr::filegrabber::DownloadStatus::Pending;
        QString urlText;
        QString fileTypeText;
        QString statusText;
    };

    void RebuildIndex();

    std::vector<Row> m_rows;
    /// The row of each URL's identity.
    std::unordered_map<std::string, int> m_rowOf;
};
