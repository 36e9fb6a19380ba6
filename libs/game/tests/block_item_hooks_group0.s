# The hooks on model-part group 0, at the addresses of the kind that holds
# its items with that group.
        .include "block_item_hooks_guest.inc"
        .text
        item_hooks 0, ftZv_Init_OnItemInvisible, ftZv_Init_OnItemDrop
