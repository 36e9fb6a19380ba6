# The bracket scene's result taking, entry and exit, written from their
# steps at their guest addresses.
        .text
        .globl fn_8019B860, gm_Scene_TouBracket_OnEnter, gm_Scene_TouBracket_OnExit

        # small-data offsets from r13 (0x804DB6A0)
        .set lbl_804D6638, -0x5068
        .set lbl_804D6660, -0x5040
        .set lbl_804D6664, -0x503C
        .set lbl_804D6668, -0x5038
        .set lbl_804D666C, -0x5034
        .set lbl_804D6670, -0x5030
        .set lbl_804D6674, -0x502C
        .set lbl_804D6680, -0x5020
        .set name_804D41B8, -0x74E8
        .set name_804D41C0, -0x74E0
        .set name_804D41C8, -0x74D8
        # the redraw's 4.5, a single below r2
        .set redraw_scale, -0x100

fn_8019B860:
        stwu    1, -16(1)
        mflr    0
        stw     0, 20(1)
        stw     31, 12(1)
        mr      31, 3
        bl      fn_8019A158
        bl      fn_80199AF0
        bl      fn_80198BA0
        bl      fn_8018F888
        lwz     3, 0x0C(31)
        lbz     4, 0x2C(31)
        lfs     1, redraw_scale(2)
        bl      fn_8018E618
        lwz     3, lbl_804D6670(13)
        lwz     3, 0(3)
        lwz     3, 0x10(3)
        lbz     4, 0x2C(31)
        bl      fn_8018E85C
        li      0, 32
        stw     0, 0(31)
        lwz     0, 20(1)
        lwz     31, 12(1)
        mtlr    0
        addi    1, 1, 16
        blr

        .org    fn_8019B860 + 100
gm_Scene_TouBracket_OnEnter:
        stwu    1, -16(1)
        mflr    0
        stw     0, 20(1)
        stw     31, 12(1)
        li      0, 0
        stw     0, lbl_804D6668(13)
        stw     0, lbl_804D6664(13)
        stb     0, lbl_804D6680(13)
        stb     0, lbl_804D6680+2(13)
        bl      gm_GetTournamentData
        lis     31, 0x803E
        addi    3, 13, name_804D41B8
        addi    4, 13, lbl_804D666C
        addi    5, 31, -0x5DA0       # 0x803DA260
        li      6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     3, lbl_804D6660(13)
        addi    3, 31, -0x5D88       # 0x803DA278
        lis     4, 0x8047
        addi    4, 4, 0x71B8
        addi    5, 31, -0x5D7C       # 0x803DA284
        addi    6, 4, 4
        addi    7, 31, -0x5D64       # 0x803DA29C
        addi    8, 4, 8
        addi    9, 31, -0x5D4C       # 0x803DA2B4
        li      10, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     3, lbl_804D6638(13)
        addi    3, 13, name_804D41C0
        addi    4, 13, lbl_804D6670
        addi    5, 31, -0x5DA0
        li      6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     3, lbl_804D6664(13)
        addi    3, 13, name_804D41C8
        addi    4, 13, lbl_804D6674
        addi    5, 31, -0x5DA0
        li      6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     3, lbl_804D6668(13)
        bl      fn_8018F5F0
        mr      4, 3
        li      3, 0
        addi    5, 31, -0x5D34       # 0x803DA2CC
        bl      TUL_SisLib_803A62A0
        li      3, 2
        bl      TUL_Randi
        cmpwi   3, 0
        li      3, 94
        beq     1f
        li      3, 93
1:      bl      lbAudioAx_80023F28
        lwz     0, 20(1)
        lwz     31, 12(1)
        mtlr    0
        addi    1, 1, 16
        blr

        .org    gm_Scene_TouBracket_OnEnter + 260
gm_Scene_TouBracket_OnExit:
        stwu    1, -8(1)
        mflr    0
        stw     0, 12(1)
        lwz     3, lbl_804D6660(13)
        bl      lbArchive_80016EFC
        lwz     3, lbl_804D6638(13)
        bl      lbArchive_80016EFC
        lwz     3, lbl_804D6664(13)
        bl      lbArchive_80016EFC
        lwz     3, lbl_804D6668(13)
        bl      lbArchive_80016EFC
        lwz     0, 12(1)
        mtlr    0
        addi    1, 1, 8
        blr
        .org    gm_Scene_TouBracket_OnExit + 60
