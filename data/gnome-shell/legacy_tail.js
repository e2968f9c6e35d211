
function init() {
    return new ZorviWindowControl();
}
