# The hooks on model-part group 1 (the hand), at the addresses of a kind
# that holds its items there.
        .include "block_item_hooks_guest.inc"
        .text
        item_hooks 1, ftUv_Init_OnItemInvisible, ftUv_Init_OnItemDrop
