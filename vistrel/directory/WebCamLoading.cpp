#include "directory/WebCamLoading.h"

#include "directory/DirectoryModel.h"
#include "directory/MainWindow.h"
#include "directory/TreeNodes.h"
#include "directory/WebCamReply.h"
#include "ui/ImageList.h"

#include <algorithm>

namespace {

const QByteArray kLoadingStatus = "Loading Webcams into Tree View...!!!";

// Hangs the webcams of one reply under their place node. A webcam node's key is the
// place's text; when a node has that key already, the key gets a blank and the next
// number of a count that runs through the whole reply, until it is free. A webcam
// whose key is taken and whose stream address is the Tag of the node added last
// repeats the webcam before it and gets no node.
class WebCamHanger {
public:
    WebCamHanger(TreeNodes& nodes, TreeNode& place, const ui::ImageList& localPictures,
                 const ui::ImageList* treePictures)
        : nodes_(nodes), place_(place), placeText_(place.nodeText()), localPictures_(localPictures),
          treePictures_(treePictures)
    {
    }

    // True when the webcam got a node.
    bool hang(const WebCamRecord& webCam)
    {
        QByteArray key = placeText_;
        while (isTaken(key)) {
            const TreeNode* last = nodes_.lastAdded();
            if (last && last->tag() == webCam.streamAddress)
                return false;
            key += ' ' + QByteArray::number(++collisions_);
        }
        const QByteArray pictureKey = localPictures_.tag(webCamPicture(webCam.kind).imageNumber);
        const platform::Expected<TreeNode*> node =
            nodes_.tryAddChild(&place_, key, webCamNodeText(webCam), pictureKey, treePictures_);
        // The tree is full, or the key cannot be used: this webcam gets no node.
        if (!node)
            return false;
        (*node)->webCam = std::make_unique<WebCamRecord>(webCam);
        return true;
    }

private:
    // Whether a node has the key. Nodes only come while the reply is hung, so once the
    // place's text is taken it stays taken, and it is looked up no more.
    bool isTaken(const QByteArray& key)
    {
        if (placeTextTaken_ && key == placeText_)
            return true;
        const bool taken = nodes_.byKey(key) != nullptr;
        if (taken && key == placeText_)
            placeTextTaken_ = true;
        return taken;
    }

    TreeNodes& nodes_;
    TreeNode& place_;
    const QByteArray placeText_;
    const ui::ImageList& localPictures_;
    const ui::ImageList* treePictures_;
    int collisions_ = 0;
    bool placeTextTaken_ = false;
};

} // namespace

void loadWebCams(MainWindow& main, const QByteArray& reply)
{
    TreeNodes& nodes = main.treeNodes();
    DirectoryModel& model = main.directoryModel();
    TreeNode* place = nodes.byIndex(model.selectedNodeIndex);
    if (!place || model.seenReplies.holds(reply))
        return;

    main.showStatus(kLoadingStatus);
    const std::vector<WebCamRecord> records = webCamRecordsOf(reply);
    model.storeWebCamRows(records);
    main.setProgressMaximum(std::max<int>(1, int(records.size())));

    // Only this reply's records: rows an earlier, longer reply left in the table
    // are not webcams of this place now.
    bool hungAny = false;
    {
        // The webcams go under the place together, in one insertion into the tree.
        const TreeNodes::Batch batch(nodes);
        WebCamHanger hanger(nodes, *place, main.localIcons(), model.noIcons ? nullptr : &main.remoteIcons());
        for (const WebCamRecord* webCam : webCamsAtPlace(records, place->nodeText()))
            hungAny = hanger.hang(*webCam) || hungAny;
    }
    main.resetProgress();

    // A reply that hung nothing here answered another place (the user clicked on
    // meanwhile): recorded as seen, it would keep that place empty on its next click.
    if (hungAny)
        model.seenReplies.add(reply);
}
