# The first boss kind's walk-loop animation callback, written from its
# steps: the reach test (nearest opponent, its camera bone, the difference,
# its length by the inline square root), the floor-end test and the loop
# test. The constants 0.0f, 1.0f, 0.5 and 3.0 lie at 0x80920000, +4, +8
# and +16.
	.text
	.globl ftVt_WalkLoop_Anim
ftVt_WalkLoop_Anim:
	mflr 0
	stw 0, 4(1)
	stwu 1, -72(1)
	stw 31, 68(1)
	stw 30, 64(1)
	stw 29, 60(1)
	mr 31, 3
	lwz 30, 0x2C(3)
	lwz 4, 0x10C(30)
	lwz 29, 4(4)
	addi 4, 30, 0xB0
	bl ftBossLib_8015C244
	addi 4, 1, 0x28
	bl ftLib_GetCameraBonePos
	addi 3, 1, 0x28
	addi 4, 30, 0xB0
	addi 5, 1, 0x1C
	bl lbVector_Diff
	lfs 2, 0x1C(1)
	lfs 3, 0x20(1)
	lfs 4, 0x24(1)
	fmuls 5, 2, 2
	fmuls 6, 3, 3
	fmuls 7, 4, 4
	fadds 5, 5, 6
	fadds 1, 7, 5
	lis 5, 0x8092
	lfs 0, 0(5)
	fcmpo 0, 1, 0
	ble root_done
	frsqrte 2, 1
	lfd 3, 8(5)
	lfd 4, 16(5)
	fmul 5, 2, 2
	fmul 6, 3, 2
	fnmsub 5, 1, 5, 4
	fmul 2, 6, 5
	fmul 5, 2, 2
	fmul 6, 3, 2
	fnmsub 5, 1, 5, 4
	fmul 2, 6, 5
	fmul 5, 2, 2
	fmul 6, 3, 2
	fnmsub 5, 1, 5, 4
	fmul 2, 6, 5
	fmul 1, 1, 2
	frsp 1, 1
root_done:
	lfs 0, 0x4C(29)
	fcmpo 0, 0, 1
	ble floor_test
	mr 3, 31
	bl ftVt_MS_349_80151CA8
floor_test:
	li 3, 0
	addi 4, 1, 0x28
	bl mpFloorGetLeft
	lfs 0, 0xB0(30)
	lfs 1, 0x28(1)
	fcmpo 0, 0, 1
	bge loop_test
	mr 3, 31
	bl ftVt_MS_351_801520D8
loop_test:
	mr 3, 31
	bl ftAnim_IsFramesRemaining
	cmpwi 3, 0
	bne done
	mr 3, 31
	li 4, 351
	li 5, 0
	lis 6, 0x8092
	lfs 1, 0(6)
	lfs 2, 4(6)
	fmr 3, 1
	li 6, 0
	bl Fighter_ChangeMotionState
	mr 3, 31
	bl ftAnim_8006EBA4
done:
	lwz 29, 60(1)
	lwz 30, 64(1)
	lwz 31, 68(1)
	lwz 0, 76(1)
	addi 1, 1, 72
	mtlr 0
	blr
