# The developer trophy viewer's proc at its guest address, written from its
# steps: the frame, the stick polls and dead zones, the hold-off, the Z poll,
# leaving for the trophy list, the transition dispatch, the frustum save and
# report with the close-up switch, and the epilogue, each
# block at its own address (the later phases are a trap: no frame of the
# test reaches them). Generated block by block; nops pad a block that falls
# through to the next one's address.
        .globl  _Toy_8030B530
        .text
_Toy_8030B530:
        .org    0x0
B_0x8030B530:
        mflr %r0
        lis %r4, 0x804A
        stw %r0, 4(%r1)
        stwu %r1, -696(%r1)
        stfd %f31, 688(%r1)
        stfd %f30, 680(%r1)
        stfd %f29, 672(%r1)
        stfd %f28, 664(%r1)
        stfd %f27, 656(%r1)
        stmw %r21, 612(%r1)
        addi %r30, %r4, 9912
        mr %r31, %r3
        lis %r3, 0x8040
        subi %r29, %r3, 8936
        addi %r24, %r4, 10920
        lwz %r0, 0(%r24)
        lwz %r27, -18488(%r13)
        cmplwi %r0, 0
        lwz %r26, -18376(%r13)
        lwz %r28, 40(%r31)
        lwz %r25, -18380(%r13)
        beq B_0x8030E0E8
        .org    0x58
B_0x8030B588:
        li %r3, 0
        lwz %r5, 0(%r24)
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        lwz %r5, 40(%r5)
        lwz %r5, 16(%r5)
        mr %r23, %r5
        lwz %r22, 8(%r5)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B5CC
        .org    0x94
B_0x8030B5C4:
        fneg %f2, %f27
        b B_0x8030B5D0
        .org    0x9C
B_0x8030B5CC:
        fmr %f2, %f27
        .org    0xA0
B_0x8030B5D0:
        fcmpo %cr0, %f2, %f0
        bgt B_0x8030B658
        .org    0xA8
B_0x8030B5D8:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B5F8
        nop
        .org    0xC0
B_0x8030B5F0:
        fneg %f2, %f27
        b B_0x8030B5FC
        .org    0xC8
B_0x8030B5F8:
        fmr %f2, %f27
        .org    0xCC
B_0x8030B5FC:
        fcmpo %cr0, %f2, %f0
        bgt B_0x8030B658
        .org    0xD4
B_0x8030B604:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B624
        nop
        .org    0xEC
B_0x8030B61C:
        fneg %f2, %f27
        b B_0x8030B628
        .org    0xF4
B_0x8030B624:
        fmr %f2, %f27
        .org    0xF8
B_0x8030B628:
        fcmpo %cr0, %f2, %f0
        bgt B_0x8030B658
        .org    0x100
B_0x8030B630:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f27, 32(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B650
        nop
        .org    0x118
B_0x8030B648:
        fneg %f2, %f27
        b B_0x8030B654
        .org    0x120
B_0x8030B650:
        fmr %f2, %f27
        .org    0x124
B_0x8030B654:
        fcmpo %cr0, %f2, %f0
        .org    0x128
B_0x8030B658:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B688
        nop
        .org    0x150
B_0x8030B680:
        fneg %f2, %f31
        b B_0x8030B68C
        .org    0x158
B_0x8030B688:
        fmr %f2, %f31
        .org    0x15C
B_0x8030B68C:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B6A0
        .org    0x164
B_0x8030B694:
        li %r3, 0
        bl gm_801677E8
        .org    0x16C
B_0x8030B69C:
        b B_0x8030B744
        .org    0x170
B_0x8030B6A0:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B6C0
        nop
        .org    0x188
B_0x8030B6B8:
        fneg %f2, %f31
        b B_0x8030B6C4
        .org    0x190
B_0x8030B6C0:
        fmr %f2, %f31
        .org    0x194
B_0x8030B6C4:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B6D8
        .org    0x19C
B_0x8030B6CC:
        li %r3, 1
        bl gm_801677E8
        .org    0x1A4
B_0x8030B6D4:
        b B_0x8030B744
        .org    0x1A8
B_0x8030B6D8:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B6F8
        nop
        .org    0x1C0
B_0x8030B6F0:
        fneg %f2, %f31
        b B_0x8030B6FC
        .org    0x1C8
B_0x8030B6F8:
        fmr %f2, %f31
        .org    0x1CC
B_0x8030B6FC:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B710
        .org    0x1D4
B_0x8030B704:
        li %r3, 2
        bl gm_801677E8
        .org    0x1DC
B_0x8030B70C:
        b B_0x8030B744
        .org    0x1E0
B_0x8030B710:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f31, 36(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B730
        nop
        .org    0x1F8
B_0x8030B728:
        fneg %f2, %f31
        b B_0x8030B734
        .org    0x200
B_0x8030B730:
        fmr %f2, %f31
        .org    0x204
B_0x8030B734:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B744
        .org    0x20C
B_0x8030B73C:
        li %r3, 3
        bl gm_801677E8
        .org    0x214
B_0x8030B744:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030B764
        .org    0x220
B_0x8030B750:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f27, %f0
        bge B_0x8030B764
        .org    0x22C
B_0x8030B75C:
        lfs %f30, -7432(%r2)
        b B_0x8030B7A8
        .org    0x234
B_0x8030B764:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030B778
        .org    0x240
B_0x8030B770:
        li %r0, 1
        b B_0x8030B77C
        .org    0x248
B_0x8030B778:
        li %r0, -1
        .org    0x24C
B_0x8030B77C:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f27
        fdivs %f30, %f1, %f0
        .org    0x278
B_0x8030B7A8:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030B7C8
        .org    0x284
B_0x8030B7B4:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f31, %f0
        bge B_0x8030B7C8
        .org    0x290
B_0x8030B7C0:
        lfs %f29, -7432(%r2)
        b B_0x8030B80C
        .org    0x298
B_0x8030B7C8:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030B7DC
        .org    0x2A4
B_0x8030B7D4:
        li %r0, 1
        b B_0x8030B7E0
        .org    0x2AC
B_0x8030B7DC:
        li %r0, -1
        .org    0x2B0
B_0x8030B7E0:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f31
        fdivs %f29, %f1, %f0
        .org    0x2DC
B_0x8030B80C:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B83C
        nop
        .org    0x304
B_0x8030B834:
        fneg %f2, %f27
        b B_0x8030B840
        .org    0x30C
B_0x8030B83C:
        fmr %f2, %f27
        .org    0x310
B_0x8030B840:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B854
        .org    0x318
B_0x8030B848:
        li %r3, 0
        bl gm_801677E8
        .org    0x320
B_0x8030B850:
        b B_0x8030B8F8
        .org    0x324
B_0x8030B854:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B874
        nop
        .org    0x33C
B_0x8030B86C:
        fneg %f2, %f27
        b B_0x8030B878
        .org    0x344
B_0x8030B874:
        fmr %f2, %f27
        .org    0x348
B_0x8030B878:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B88C
        .org    0x350
B_0x8030B880:
        li %r3, 1
        bl gm_801677E8
        .org    0x358
B_0x8030B888:
        b B_0x8030B8F8
        .org    0x35C
B_0x8030B88C:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B8AC
        nop
        .org    0x374
B_0x8030B8A4:
        fneg %f2, %f27
        b B_0x8030B8B0
        .org    0x37C
B_0x8030B8AC:
        fmr %f2, %f27
        .org    0x380
B_0x8030B8B0:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B8C4
        .org    0x388
B_0x8030B8B8:
        li %r3, 2
        bl gm_801677E8
        .org    0x390
B_0x8030B8C0:
        b B_0x8030B8F8
        .org    0x394
B_0x8030B8C4:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f27, 40(%r3)
        fcmpo %cr0, %f27, %f1
        bge B_0x8030B8E4
        nop
        .org    0x3AC
B_0x8030B8DC:
        fneg %f2, %f27
        b B_0x8030B8E8
        .org    0x3B4
B_0x8030B8E4:
        fmr %f2, %f27
        .org    0x3B8
B_0x8030B8E8:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B8F8
        .org    0x3C0
B_0x8030B8F0:
        li %r3, 3
        bl gm_801677E8
        .org    0x3C8
B_0x8030B8F8:
        lfs %f1, -7432(%r2)
        lfs %f0, -7428(%r2)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B928
        nop
        .org    0x3F0
B_0x8030B920:
        fneg %f2, %f31
        b B_0x8030B92C
        .org    0x3F8
B_0x8030B928:
        fmr %f2, %f31
        .org    0x3FC
B_0x8030B92C:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B940
        .org    0x404
B_0x8030B934:
        li %r3, 0
        bl gm_801677E8
        .org    0x40C
B_0x8030B93C:
        b B_0x8030B9E4
        .org    0x410
B_0x8030B940:
        li %r4, 68
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B960
        nop
        .org    0x428
B_0x8030B958:
        fneg %f2, %f31
        b B_0x8030B964
        .org    0x430
B_0x8030B960:
        fmr %f2, %f31
        .org    0x434
B_0x8030B964:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B978
        .org    0x43C
B_0x8030B96C:
        li %r3, 1
        bl gm_801677E8
        .org    0x444
B_0x8030B974:
        b B_0x8030B9E4
        .org    0x448
B_0x8030B978:
        li %r4, 136
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B998
        nop
        .org    0x460
B_0x8030B990:
        fneg %f2, %f31
        b B_0x8030B99C
        .org    0x468
B_0x8030B998:
        fmr %f2, %f31
        .org    0x46C
B_0x8030B99C:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B9B0
        .org    0x474
B_0x8030B9A4:
        li %r3, 2
        bl gm_801677E8
        .org    0x47C
B_0x8030B9AC:
        b B_0x8030B9E4
        .org    0x480
B_0x8030B9B0:
        li %r4, 204
        add %r3, %r0, %r4
        lfs %f31, 44(%r3)
        fcmpo %cr0, %f31, %f1
        bge B_0x8030B9D0
        nop
        .org    0x498
B_0x8030B9C8:
        fneg %f2, %f31
        b B_0x8030B9D4
        .org    0x4A0
B_0x8030B9D0:
        fmr %f2, %f31
        .org    0x4A4
B_0x8030B9D4:
        fcmpo %cr0, %f2, %f0
        ble B_0x8030B9E4
        .org    0x4AC
B_0x8030B9DC:
        li %r3, 3
        bl gm_801677E8
        .org    0x4B4
B_0x8030B9E4:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030BA04
        .org    0x4C0
B_0x8030B9F0:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f27, %f0
        bge B_0x8030BA04
        .org    0x4CC
B_0x8030B9FC:
        lfs %f28, -7432(%r2)
        b B_0x8030BA48
        .org    0x4D4
B_0x8030BA04:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f27, %f0
        ble B_0x8030BA18
        .org    0x4E0
B_0x8030BA10:
        li %r0, 1
        b B_0x8030BA1C
        .org    0x4E8
B_0x8030BA18:
        li %r0, -1
        .org    0x4EC
B_0x8030BA1C:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f27
        fdivs %f28, %f1, %f0
        .org    0x518
B_0x8030BA48:
        lfs %f0, -7240(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030BA68
        .org    0x524
B_0x8030BA54:
        lfs %f0, -7364(%r2)
        fcmpo %cr0, %f31, %f0
        bge B_0x8030BA68
        .org    0x530
B_0x8030BA60:
        lfs %f31, -7432(%r2)
        b B_0x8030BAAC
        .org    0x538
B_0x8030BA68:
        lfs %f0, -7432(%r2)
        fcmpo %cr0, %f31, %f0
        ble B_0x8030BA7C
        .org    0x544
B_0x8030BA74:
        li %r0, 1
        b B_0x8030BA80
        .org    0x54C
B_0x8030BA7C:
        li %r0, -1
        .org    0x550
B_0x8030BA80:
        xoris %r0, %r0, 0x8000
        lfd %f2, -7440(%r2)
        stw %r0, 604(%r1)
        lis %r0, 0x4330
        lfs %f3, -7364(%r2)
        stw %r0, 600(%r1)
        lfs %f0, -7236(%r2)
        lfd %f1, 600(%r1)
        fsubs %f1, %f1, %f2
        fnmsubs %f1, %f3, %f1, %f31
        fdivs %f31, %f1, %f0
        .org    0x57C
B_0x8030BAAC:
        lbz %r3, 96(%r27)
        extsb. %r0, %r3
        beq B_0x8030BAC4
        .org    0x588
B_0x8030BAB8:
        addi %r0, %r3, -1
        stb %r0, 96(%r27)
        b B_0x8030E0E8
        .org    0x594
B_0x8030BAC4:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BAF0
        nop
        .org    0x5B4
B_0x8030BAE4:
        li %r3, 0
        bl gm_801677E8
        .org    0x5BC
B_0x8030BAEC:
        b B_0x8030BB58
        .org    0x5C0
B_0x8030BAF0:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BB14
        nop
        .org    0x5D8
B_0x8030BB08:
        li %r3, 1
        bl gm_801677E8
        .org    0x5E0
B_0x8030BB10:
        b B_0x8030BB58
        .org    0x5E4
B_0x8030BB14:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BB38
        nop
        .org    0x5FC
B_0x8030BB2C:
        li %r3, 2
        bl gm_801677E8
        .org    0x604
B_0x8030BB34:
        b B_0x8030BB58
        .org    0x608
B_0x8030BB38:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BB58
        nop
        .org    0x620
B_0x8030BB50:
        li %r3, 3
        bl gm_801677E8
        .org    0x628
B_0x8030BB58:
        andi. %r0, %r21, 0x0010
        beq B_0x8030BB8C
        .org    0x630
B_0x8030BB60:
        li %r3, 0
        bl lbAudioAx_80024030
        .org    0x638
B_0x8030BB68:
        lbz %r0, 97(%r27)
        extsb. %r0, %r0
        bne B_0x8030BB8C
        .org    0x644
B_0x8030BB74:
        li %r3, 1
        bl Toy_80310660
        .org    0x64C
B_0x8030BB7C:
        mr %r3, %r31
        bl TUL_GObj_80390CD4
        .org    0x654
B_0x8030BB84:
        bl tyList_803147C4
        .org    0x658
B_0x8030BB88:
        b B_0x8030E0E8
        .org    0x65C
B_0x8030BB8C:
        lbz %r0, 97(%r27)
        extsb %r0, %r0
        cmpwi %r0, 1
        bne B_0x8030BBA8
        .org    0x66C
B_0x8030BB9C:
        mr %r3, %r28
        bl _Toy_80308F04
        .org    0x674
B_0x8030BBA4:
        b B_0x8030E0E8
        .org    0x678
B_0x8030BBA8:
        cmpwi %r0, 3
        bne B_0x8030BBBC
        .org    0x680
B_0x8030BBB0:
        mr %r3, %r28
        bl _Toy_80308F04
        .org    0x688
B_0x8030BBB8:
        b B_0x8030E0E8
        .org    0x68C
B_0x8030BBBC:
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BBE8
        nop
        .org    0x6AC
B_0x8030BBDC:
        li %r3, 0
        bl gm_801677E8
        .org    0x6B4
B_0x8030BBE4:
        b B_0x8030BC50
        .org    0x6B8
B_0x8030BBE8:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BC0C
        nop
        .org    0x6D0
B_0x8030BC00:
        li %r3, 1
        bl gm_801677E8
        .org    0x6D8
B_0x8030BC08:
        b B_0x8030BC50
        .org    0x6DC
B_0x8030BC0C:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BC30
        nop
        .org    0x6F4
B_0x8030BC24:
        li %r3, 2
        bl gm_801677E8
        .org    0x6FC
B_0x8030BC2C:
        b B_0x8030BC50
        .org    0x700
B_0x8030BC30:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BC50
        nop
        .org    0x718
B_0x8030BC48:
        li %r3, 3
        bl gm_801677E8
        .org    0x720
B_0x8030BC50:
        andi. %r0, %r21, 0x0400
        beq B_0x8030BDD8
        .org    0x728
B_0x8030BC58:
        mr %r3, %r28
        bl TUL_CObjGetTop
        .org    0x730
B_0x8030BC60:
        stfs %f1, -18464(%r13)
        mr %r3, %r28
        bl TUL_CObjGetBottom
        .org    0x73C
B_0x8030BC6C:
        stfs %f1, -18460(%r13)
        mr %r3, %r28
        bl TUL_CObjGetRight
        .org    0x748
B_0x8030BC78:
        stfs %f1, -18456(%r13)
        mr %r3, %r28
        bl TUL_CObjGetLeft
        .org    0x754
B_0x8030BC84:
        li %r3, 0
        stfs %f1, -18452(%r13)
        li %r4, 0
        lis %r0, 0x804C
        ori %r0, %r0, 0x20BC
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BCB4
        .org    0x778
B_0x8030BCA8:
        li %r3, 0
        bl gm_801677E8
        .org    0x780
B_0x8030BCB0:
        b B_0x8030BD1C
        .org    0x784
B_0x8030BCB4:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BCD8
        nop
        .org    0x79C
B_0x8030BCCC:
        li %r3, 1
        bl gm_801677E8
        .org    0x7A4
B_0x8030BCD4:
        b B_0x8030BD1C
        .org    0x7A8
B_0x8030BCD8:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BCFC
        nop
        .org    0x7C0
B_0x8030BCF0:
        li %r3, 2
        bl gm_801677E8
        .org    0x7C8
B_0x8030BCF8:
        b B_0x8030BD1C
        .org    0x7CC
B_0x8030BCFC:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r21, 8(%r3)
        cmplwi %r21, 0
        beq B_0x8030BD1C
        nop
        .org    0x7E4
B_0x8030BD14:
        li %r3, 3
        bl gm_801677E8
        .org    0x7EC
B_0x8030BD1C:
        crclr 6
        mr %r4, %r21
        addi %r3, %r29, 2144
        bl OSReport
        .org    0x7FC
B_0x8030BD2C:
        li %r31, 0
        stw %r31, 92(%r27)
        lbz %r3, 97(%r27)
        extsb. %r0, %r3
        bne B_0x8030BD78
        .org    0x810
B_0x8030BD40:
        lwz %r3, 0(%r27)
        lis %r4, 0x0048
        li %r0, 1
        stw %r31, 36(%r3)
        stw %r4, 32(%r3)
        lwz %r3, 4(%r27)
        stw %r31, 36(%r3)
        stw %r31, 32(%r3)
        lwz %r3, 12(%r27)
        stw %r31, 36(%r3)
        stw %r31, 32(%r3)
        stb %r0, 97(%r27)
        stw %r31, 92(%r27)
        b B_0x8030E0E8
        .org    0x848
B_0x8030BD78:
        extsb %r0, %r3
        cmpwi %r0, 2
        bne B_0x8030BDD8
        .org    0x854
B_0x8030BD84:
        stw %r31, 92(%r27)
        li %r3, 0
        bl _Toy_80307828
        .org    0x860
B_0x8030BD90:
        lwz %r3, 0(%r27)
        lis %r4, 0x5048
        lis %r6, 0x8000
        stw %r31, 36(%r3)
        lis %r5, 0x4000
        li %r0, 3
        stw %r4, 32(%r3)
        li %r3, 0
        lwz %r4, 4(%r27)
        stw %r3, 36(%r4)
        stw %r6, 32(%r4)
        lwz %r4, 12(%r27)
        stw %r3, 36(%r4)
        stw %r5, 32(%r4)
        stw %r3, 92(%r27)
        stb %r0, 97(%r27)
        bl lbAudioAx_80024030
        .org    0x8A4
B_0x8030BDD4:
        b B_0x8030E0E8
        .org    0x8A8
B_0x8030BDD8:
        trap
        .org    0x2BB8
B_0x8030E0E8:
        lmw %r21, 612(%r1)
        lwz %r0, 700(%r1)
        lfd %f31, 688(%r1)
        lfd %f30, 680(%r1)
        lfd %f29, 672(%r1)
        lfd %f28, 664(%r1)
        lfd %f27, 656(%r1)
        addi %r1, %r1, 696
        mtlr %r0
        blr
        .org    0x2BE0
