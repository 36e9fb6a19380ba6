# The hooks on model-part group 1 (the hand), at the addresses of a kind
# with a frame-24 drop.
        .include "block_item_hooks_guest.inc"
        .text
        item_hooks 1, ftLt_Init_OnItemInvisible, ftLt_Init_OnItemDrop
